/*
 * Collects waypoints at start, then each frame looks for a tracked target by distance alone.
 */
#include "movement/BothMoving.h"

namespace game {

void BothMoving::Fields(engine::FieldVisitor& v) {
    v("_bothwayPoints", _bothwayPoints);
    v("_mainTarget", _mainTarget);
    v("_waypointList", _waypointList);
    v("dist", dist);
    v("_thisParent", _thisParent);
    v("agent", agent);
    v("lookThreshold", lookThreshold);
    v("rotationSpeed", rotationSpeed);
    v("targets", targets);
    v("timer", timer);
}

void BothMoving::OnStart() {
    agent = entity().Get<engine::NavAgent>();
    if (const engine::Entity* points = _bothwayPoints.get()) {
        // Appends to whatever the list already holds.
        for (engine::Transform* child : points->transform().children()) _waypointList.emplace_back(&child->entity());
    }
}

void BothMoving::OnFrame() {
    const engine::Vector3 own = transform().position();
    for (const engine::Ref<engine::Entity>& candidate : targets) {
        engine::Entity* e = candidate.get();
        // The last match wins, not the nearest: with targets at 5 and then 12 units, the one at 12
        // is kept. With none in range the previous target stays.
        if (e && glm::distance(own, e->transform().position()) < kTrackDistance) _mainTarget = e;
    }
}

}  // namespace game
