#pragma once
#include <functional>
#include <string>

#include "platform/core/World.h"
#include "platform/services/ServicesSystem.h"

namespace testing_support {

// A world with one scene and in-memory services, stepped frame by frame at a fixed frame
// time. Input and other
// systems are reached through world.System<T>() as in the game.
class TestWorld {
public:
    explicit TestWorld(std::function<void(engine::Scene&)> build = {}, uint32_t seed = 1)
        : world(engine::WorldOptions{seed}) {
        // Fresh in-memory services per test, so saved keys never leak between tests.
        world.System<engine::ServicesSystem>();
        world.SetBuildList({{"Test", [build](engine::Scene& s) {
                                 if (build) build(s);
                             }}});
        world.LoadSceneNow(0);
    }

    engine::Scene& scene() { return world.scene(); }

    void Step(int frames = 1, float frameTime = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) world.RunFrame(frameTime);
    }
    // Steps until `seconds` of game time have passed.
    void StepSeconds(double seconds, float frameTime = 1.0f / 60.0f) {
        double end = world.time().time + seconds - 1e-9;
        while (world.time().time < end) world.RunFrame(frameTime);
    }

    engine::World world;
};

}  // namespace testing_support
