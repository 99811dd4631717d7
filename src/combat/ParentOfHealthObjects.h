#pragma once
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

namespace game {

// The spawner on the parent of a group of health pickups: keeps up to three pickups in play
// or scheduled, each activation 8 s after it was scheduled, at a random child.
class ParentOfHealthObjects : public engine::Script {
public:
    static constexpr int kMaxInPlay = 3;
    static constexpr float kActivationDelay = 8.0f;

    int activeCount = 0;

    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;

    engine::Routine DelayActive();
};

}  // namespace game
