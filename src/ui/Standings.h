#pragma once
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace game {

class GameManager;
class ParentCalculater;
class StandingsBoard;

// The standings behind GameManager::SortKillCount and IncrementCoinCount: the cars of
// PlayerS ranked by their health bars' displayed health, the in-match rows and the end table.
// Every loop stops at the shorter of the lists it pairs, so editor lists of any length are
// safe. Ranking and the in-match rows allocate nothing once the labels hold their texts.
class Standings {
public:
    static constexpr engine::Color kPlayerRow{1, 0, 0, 1};
    static constexpr engine::Color kPlayerNameText{1, 0.92156863f, 0.015686275f, 1};
    static constexpr engine::Color kPlayerNameCell{0, 0.816f, 1, 1};

    // Highest _healthCount first; equal cars keep their previous order. Cars without a damage
    // state or health bar rank last.
    static void Rank(std::vector<engine::Ref<engine::Entity>>& cars);
    // Ranks, then fills the in-match rows (EndList false) or the end table (true, which also
    // sets targetIndex and starts the manager's IncrementCoinCount when there are reward cells).
    static void Sort(GameManager& manager, bool EndList);
    // At the win: ranks, sets targetIndex and pays that rank's reward into "CollectCoin" at
    // once through the coin ledger, held back from the read-out until CountUpReward shows it.
    static void PayReward(GameManager& manager);
    // Counts the paid reward up on the coin read-out; writes nothing. Hosted by the game manager.
    static engine::Routine CountUpReward(GameManager& manager);
    // Sort and CountUpReward as the board the scenes hand the game manager.
    static const StandingsBoard& Board();

    // The car's displayed health for the standings: its health bar's _healthCount.
    static int HealthOf(const engine::Entity* car);
    // The _material1 colour of the MaterialChange on child 0 of child 0 of the car's body.
    static bool PaintOf(const ParentCalculater& car, engine::Color& out);

private:
    static void FillRows(GameManager& manager);
    static void FillEndTable(GameManager& manager);
    // targetIndex = the last rank, among the end table's names, of the car named targetname.
    static void FindTarget(GameManager& manager);
};

}  // namespace game
