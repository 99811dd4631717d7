/*
 * Prepares a pool of coins on creation and puts the burst's coins under its own entity when Spawn
 * is called.
 */
#include "ui/SpreadCollectable.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace game {

void SpreadCollectable::OnCreate() {
    speed = engine::Random::Range(8, 10);
    spreadSpeed = engine::Random::Range(2, 4);
    if (engine::Entity* coin = spawnObject.get(); coin && spawnCount >= 0) {
        // A spawnCount of 4 pools 5 coins, one of 40 only 32.
        engine::Pool(*coin, std::min(spawnCount + 1, kPooledCoins));
    }
}

void SpreadCollectable::Spawn() {
    engine::Entity* original = spawnObject.get();
    if (!original) {
        if (spawnCount >= 0) engine::Log::Warning("SpreadCollectable: no coin to spawn on " + entity().name());
        return;
    }
    // The bound is inclusive, so 0 gives one coin and -1 none.
    for (int64_t i = 0; i <= spawnCount; ++i) engine::Instantiate(*original, &entity());
}

}  // namespace game
