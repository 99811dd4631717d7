#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace game::rewards {

// Makes the coin spots of the level templates collectable: each gets the Coin script, and its
// model a "CoinPickUp" animation (a pop and shrink). A pick-up shows a "+1" over the spot, a
// spark and a few UI coins flying from the spot into `counter` on `screenParent`.
class TrackCoins {
public:
    static constexpr int kFlyingCoins = 3;
    static constexpr int kSpread = 60;
    // Pick-up bursts on the screen at once at most.
    static constexpr int kBursts = 8;

    // `coins` holds the coin spots (each with a "Model" child).
    static void Arm(engine::Entity& coins, engine::Entity& increaseText, engine::Entity& particle);
    static engine::Entity* BuildIncreaseText(engine::Scene& s);
    static engine::Entity* BuildParticle(engine::Scene& s, engine::Entity& screenParent, engine::Entity& counter);
    // Room for the bursts under the screen they fly on; called once the screen is built, as
    // the rest of its children use up any room made earlier.
    static void MakeRoomForBursts(engine::Entity& screenParent);
};

}  // namespace game::rewards
