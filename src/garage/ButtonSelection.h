#pragma once
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

namespace game {

// Unlocks the first "Level" shop buttons (at most all nine) before the first frame; a
// "Level" of 0 is first written as 1.
class ButtonSelection : public engine::Script {
public:
    std::vector<engine::Ref<engine::Entity>> buttons;

    void OnStart() override;

    void Fields(engine::FieldVisitor& v) override { v("buttons", buttons); }
};

}  // namespace game
