/*
 * Times a fixed physics step and a raycast in a synthetic match arena. Both benchmarks build the
 * same scene through the world's build list and run 50 frames of 0.02 s, one simulated second,
 * before timing. The step benchmark then bypasses the frame loop: it moves the bots by their
 * transforms and calls the three step phases itself, in order. The raycast benchmark leaves the
 * scene still and only turns the ray.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CarBody.h"
#include "platform/physics/CarController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

using namespace engine;

namespace {

// Position is relative to the parent, or to the world when parent is null. The entity is returned
// so that callers can still rotate or tag it.
Entity* AddBox(Scene& s, const char* name, Entity* parent, const Vector3& position, const Vector3& size,
               bool trigger = false) {
    Entity* e = s.CreateEntity(name, parent);
    e->transform().SetLocalPosition(position);
    auto* box = e->Add<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return e;
}

// The arena of a match: floor, walls, obstacles and seven cars, each with six detection zones,
// a frame, a second collider and a saw. The player's car is driven by its controller; the six
// bots are kinematic and circle the arena by their transforms, as navigation moves them.
struct Arena {
    // The build callback holds this, so an Arena must not be moved or copied once constructed.
    World world;
    std::vector<Entity*> bots;

    Arena() {
        world.SetBuildList({{"Arena", [this](Scene& s) { Build(s); }}});
        world.LoadSceneNow(0);
    }

    void Build(Scene& s) {
        AddBox(s, "Floor", nullptr, {0, -0.5f, 0}, {80, 1, 80});
        for (int i = 0; i < 4; ++i) {
            const float a = static_cast<float>(i) * 1.5707963f;
            // Quarter turns place the walls 40 from the centre, and the matching yaw turns each
            // one's long side along its edge: i = 1 sits at x = 40 and runs along z.
            Entity* wall = AddBox(s, "Wall", nullptr, {std::sin(a) * 40, 1, std::cos(a) * 40}, {80, 2, 1});
            wall->transform().SetRotation(math::Euler(0, static_cast<float>(i) * 90.0f, 0));
        }
        for (int i = 0; i < 16; ++i) {
            AddBox(s, "Obstacle", nullptr, {static_cast<float>(i % 4) * 15 - 22, 1, static_cast<float>(i / 4) * 15 - 22},
                   {3, 2, 3});
        }
        for (int c = 0; c < 7; ++c) {
            Entity* root = s.CreateEntity(c == 0 ? "Car" : "Bot");
            Entity* body = s.CreateEntity("body", root);
            // Steps of 0.9 radians spread seven cars round a circle of radius 18; the last is at
            // 5.4, short of a full turn, so none share a spot.
            const float a = static_cast<float>(c) * 0.9f;
            body->transform().SetPosition({std::sin(a) * 18, 0.05f, std::cos(a) * 18});
            auto* physicsBody = body->Add<PhysicsBody>();
            physicsBody->SetMass(200);
            physicsBody->SetFreezeRotation(true, false, true);
            AddBox(s, "frame", body, {0, 0.4f, 0}, {1.6f, 0.7f, 2.6f});
            AddBox(s, "second", body, {0, 0.9f, -0.2f}, {1.2f, 0.4f, 1.2f});
            AddBox(s, "saw", body, {0, 0.4f, 1.6f}, {1.2f, 0.3f, 0.6f}, true);
            Entity* zones = s.CreateEntity("detection", body);
            for (int z = 0; z < 6; ++z) {
                // The integer remainder and quotient lay the zones out two across and three deep:
                // z = 3 gives x = 0.4 and z offset 0. Spacing equals box size, so the zones touch
                // without overlapping.
                AddBox(s, "zone", zones, {(z % 2) * 0.8f - 0.4f, 0.5f, (z / 2) * 0.9f - 0.9f}, {0.8f, 0.8f, 0.9f}, true)
                    ->SetTag("CarFrame");
            }
            if (c == 0) {
                body->Add<CarBody>();
                auto* car = root->Add<CarController>();
                car->motor = 1;
                car->steering = 0.3f;
            } else {
                // Only bodies listed in bots are moved by MoveBots; the first car stays dynamic
                // and is left to its controller.
                physicsBody->SetKinematic(true);
                bots.push_back(body);
            }
        }
    }

    void MoveBots(float t) {
        for (size_t i = 0; i < bots.size(); ++i) {
            // The bots keep one radian apart and turn at 0.4 radians a second, 6 units a second at
            // radius 15. Adding 90 degrees to the yaw points each along its direction of travel.
            const float a = t * 0.4f + static_cast<float>(i);
            bots[i]->transform().SetPositionAndRotation({std::sin(a) * 15, 0.05f, std::cos(a) * 15},
                                                        math::Euler(0, a * math::kRadToDeg + 90, 0));
        }
    }
};

// One fixed step of the arena: push, car drive, Bullet step, pull, trigger scan.
void BM_PhysicsStepArena(benchmark::State& state) {
    Arena arena;
    PhysicsWorld& physics = arena.world.System<PhysicsWorld>();
    const float dt = 0.02f;
    for (int i = 0; i < 50; ++i) arena.world.RunFrame(dt);
    float t = 0;
    for (auto _ : state) {
        t += dt;
        // The bots move before the first phase so that this step sees their new poses; later, it
        // would work with those of the step before.
        arena.MoveBots(t);
        physics.BeforePhysicsStep(dt);
        physics.PhysicsStep(dt);
        physics.AfterPhysicsStep(dt);
    }
}
BENCHMARK(BM_PhysicsStepArena)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A gun's aiming ray across the arena.
void BM_RaycastArena(benchmark::State& state) {
    Arena arena;
    for (int i = 0; i < 50; ++i) arena.world.RunFrame(0.02f);
    RaycastHit hit;
    float a = 0;
    for (auto _ : state) {
        a += 0.01f;
        // The call takes no world, so the arena has to stay alive through the loop though nothing
        // here names it. Turning 0.01 radians each time sweeps a full circle in about 628 casts,
        // so the mean covers near and far hits instead of one direction.
        benchmark::DoNotOptimize(Physics::Raycast({0, 0.5f, 0}, {std::sin(a), 0, std::cos(a)}, &hit));
    }
}
BENCHMARK(BM_RaycastArena)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
