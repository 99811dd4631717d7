#pragma once
#include <vector>

#include "combat/StoppedByDeath.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/nav/NavAgent.h"

namespace game {

// An early target tracker for computer-driven cars: keeps the last of `targets` within 15
// units as `_mainTarget`. It neither moves nor steers the car; a player car's death set-up
// switches it off.
class BothMoving : public StoppedByDeath {
public:
    static constexpr float kTrackDistance = 15;

    engine::Ref<engine::Entity> _bothwayPoints;
    engine::Ref<engine::Entity> _mainTarget;
    std::vector<engine::Ref<engine::Entity>> _waypointList;
    float dist = 0;
    engine::Ref<engine::Entity> _thisParent;

private:
    engine::Ref<engine::NavAgent> agent;

public:
    float lookThreshold = 0.99f;
    float rotationSpeed = 2;
    std::vector<engine::Ref<engine::Entity>> targets;
    float timer = 0;

    void OnStart() override;
    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
