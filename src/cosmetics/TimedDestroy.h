#pragma once
#include "platform/core/Script.h"

namespace game {

// Removes its entity `lifetime` seconds after its first frame: for copies that nothing else
// cleans up (projectiles flown for show).
class TimedDestroy : public engine::Script {
public:
    float lifetime = 1;

    void OnStart() override;
    void Fields(engine::FieldVisitor& v) override { v("lifetime", lifetime); }
};

}  // namespace game
