#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace game {
class ChestPanel;
class ChestUI;
}  // namespace game

namespace game::rewards {

// The chest room on a canvas of its own above the result panels (the leaderboard opens it
// and stays under it): `chests` chests (six in the arena) with one best prize among them,
// three keys, the coin total with its flying coins, and the extra-key offer and decline
// buttons. The returned panel is inactive; it is the panel manager's chestPanel.
class ChestRoom {
public:
    static constexpr int kChests = 6;
    // Coins. With these the balance lab (200 careers of 60 matches) saw every shop part fitted
    // in the match after the level that unlocks it: no prize needs raising.
    static constexpr int kNormalPrizeMin = 10;
    static constexpr int kNormalPrizeMax = 31;
    static constexpr int kBestPrize = 100;

    static engine::Entity* Build(engine::Scene& s, int chests = kChests);

private:
    static engine::Entity* BuildCounter(engine::Scene& s, engine::Entity& panel);
    static ChestUI* BuildChest(engine::Scene& s, engine::Entity& panel, ChestPanel& room, int index,
                               engine::Entity& normal, engine::Entity& best);
    static engine::Entity* BuildKeys(engine::Scene& s, engine::Entity& panel);
    static engine::Entity* BuildNormalPrize(engine::Scene& s, engine::Entity& flyingCoin);
    static engine::Entity* BuildBestPrize(engine::Scene& s);
};

}  // namespace game::rewards
