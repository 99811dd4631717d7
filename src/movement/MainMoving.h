#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

namespace game {

// Turns `body` towards `target` a little every frame, in every game state.
class MainMoving : public engine::Script {
public:
    engine::Ref<engine::Entity> body;
    engine::Ref<engine::Entity> target;
    float rotationSpeed = 1;

    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
