#pragma once
#include "platform/core/Script.h"

namespace game {

// A push-back trigger: a car frame touching it is stopped and pushed away from the trigger's
// origin, harder the farther the body is from it.
class DetectForceBeh : public engine::Script {
public:
    static constexpr float kPush = 100.0f;

    void OnTriggerContact(engine::Collider& other) override;
};

}  // namespace game
