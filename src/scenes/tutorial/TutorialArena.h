#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace game::tutorial {

// The tutorial's small arena: a walled floor at the arena's height (knocked-off details come
// to rest on it as in the arena), two blocks to steer round, and the bot's waypoints, a ring
// clear of the blocks.
struct TutorialGround {
    engine::Entity* floor = nullptr;
    engine::Entity* waypoints = nullptr;
};

class TutorialArena {
public:
    static constexpr float kHalfSize = 14;

    static TutorialGround Build(engine::Scene& scene);

private:
    static engine::Entity* BuildWaypoints(engine::Scene& scene, engine::Entity& parent);
};

}  // namespace game::tutorial
