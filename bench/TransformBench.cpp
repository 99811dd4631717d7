/*
 * Times the transform hierarchy from two sides: moving parents and then reading the world matrix
 * of each descendant, and moving parents while the descendants are left unread. The difference
 * shows what the reads cost. Both benchmarks fill their entity vectors inside the build function,
 * which LoadSceneNow(0) runs, so the vectors are usable only after that call.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/World.h"

using namespace engine;

namespace {

// Seven cars of 700 details each; every car moves every frame and every detail's world
// matrix is read, as drawing flying details or probing zones would.
void BM_WorldMatricesOf4900Details(benchmark::State& state) {
    World world;
    std::vector<Entity*> cars;
    std::vector<Entity*> details;
    world.SetBuildList({{"Bench", [&](Scene& s) {
                             for (int c = 0; c < 7; ++c) {
                                 Entity* car = s.CreateEntity("Car");
                                 Entity* body = s.CreateEntity("body", car);
                                 Entity* container = s.CreateEntity("details", body);
                                 cars.push_back(car);
                                 for (int d = 0; d < 700; ++d) {
                                     Entity* detail = s.CreateEntity("Cube", container);
                                     // Detail 345 gets cell (5, 6, 4) of a 10x7x10 block, so no
                                     // two details of a car share a place.
                                     detail->transform().SetLocalPosition(Vector3(d % 10, (d / 10) % 7, d / 70));
                                     details.push_back(detail);
                                 }
                             }
                         }}});
    world.LoadSceneNow(0);
    float t = 0;
    for (auto _ : state) {
        // Time grows in each iteration, so a car is not set to the place it already has.
        t += 0.016f;
        for (Entity* car : cars) {
            car->transform().SetPositionAndRotation(Vector3(t, 0, 0), math::Euler(0, t * 10, 0));
        }
        float sum = 0;
        // Summing one element of each matrix and handing the sum to DoNotOptimize keeps the
        // compiler from dropping the reads.
        for (Entity* d : details) sum += d->transform().localToWorld()[3][0];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 4900);
}
BENCHMARK(BM_WorldMatricesOf4900Details);

// Moving the cars alone must not touch their details.
void BM_Move7CarsWithoutReadingDetails(benchmark::State& state) {
    World world;
    std::vector<Entity*> cars;
    world.SetBuildList({{"Bench", [&](Scene& s) {
                             for (int c = 0; c < 7; ++c) {
                                 Entity* car = s.CreateEntity("Car");
                                 cars.push_back(car);
                                 // No pointer is kept, as the loop does not read these.
                                 for (int d = 0; d < 700; ++d) s.CreateEntity("Cube", car);
                             }
                         }}});
    world.LoadSceneNow(0);
    float t = 0;
    for (auto _ : state) {
        t += 0.016f;
        for (Entity* car : cars) car->transform().SetPosition(Vector3(t, 0, 0));
        benchmark::DoNotOptimize(cars[0]->transform().localToWorld());
    }
}
BENCHMARK(BM_Move7CarsWithoutReadingDetails);

}  // namespace
