#pragma once
#include <functional>

#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "support/TestWorld.h"

namespace nav_test {

inline engine::Entity* AddBox(engine::Scene& s, const engine::Vector3& position, const engine::Vector3& size,
                              engine::NavArea area, const engine::Quaternion& rotation = {1, 0, 0, 0}) {
    engine::Entity* e = s.CreateEntity(area == engine::NavArea::Walkable ? "Ground" : "Wall");
    e->transform().SetPositionAndRotation(position, rotation);
    auto* source = e->Add<engine::NavMeshSource>();
    source->size = size;
    source->area = area;
    return e;
}

// A 40 x 40 floor with its top at y = 0.
inline void AddFloor(engine::Scene& s) { AddBox(s, {0, -0.5f, 0}, {40, 1, 40}, engine::NavArea::Walkable); }

inline engine::NavAgent* AddAgent(engine::Scene& s, const engine::Vector3& position) {
    engine::Entity* e = s.CreateEntity("Bot");
    e->transform().SetPosition(position);
    return e->Add<engine::NavAgent>();
}

// Steps frames of 1/60 s until `done` holds, at most `maxSeconds`; true if it came to hold.
inline bool StepUntil(testing_support::TestWorld& t, const std::function<bool()>& done, double maxSeconds = 30) {
    for (int frame = 0; frame < maxSeconds * 60; ++frame) {
        if (done()) return true;
        t.Step();
    }
    return done();
}

}  // namespace nav_test
