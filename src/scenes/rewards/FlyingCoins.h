#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace game {
class SpreadCollectable;
}

namespace game::rewards {

// The flying-coin pieces shared by the chest room and the track's coins: the UI coin template
// (a coin picture carrying UICoin), a burst under a UI element, and the counter pulse.
class FlyingCoins {
public:
    static constexpr float kCoinSize = 72;

    static engine::Entity* BuildCoin(engine::Scene& s);
    // Makes `point` (a UI element) a burst of spawnCount + 1 copies of `coin`.
    static SpreadCollectable* AddBurst(engine::Entity& point, engine::Entity& coin, int spawnCount, int spreadRange,
                                       float startSize);
    // The animation controller a burst's target needs: a short "CollectableScale" pop.
    static void MakeTarget(engine::Entity& counter);
};

}  // namespace game::rewards
