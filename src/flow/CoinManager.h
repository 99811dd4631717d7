#pragma once
#include "flow/GameEvent.h"
#include "platform/core/Script.h"

namespace game {

// The coin ledger of a scene: the level coins picked up here (in memory, lost when the scene
// goes), the pay-out multiplier, and the saved total "Coin". Sits on the game manager's
// entity. Every UpdateCoin raises the static UpdateCoinText, which outlives scenes: coin
// displays subscribe when activated and must unsubscribe when deactivated.
class CoinManager : public engine::Script {
public:
    static GameEvent UpdateCoinText;

private:
    int levelCoin = 0;
    int multiplier = 1;

public:
    int LevelCoin() const { return levelCoin; }
    int Multiplier() const { return multiplier; }
    void SetMultiplier(int value) { multiplier = value; }

    // "Coin", default 0.
    int GetTotalCoin() const;
    // Adds `coin` to the level coins (increase) and/or to "Coin" (save, logged as e.g.
    // "140Coin"), then raises UpdateCoinText. Amounts are not range-limited; sums stop at the
    // 32-bit limits instead of wrapping.
    void UpdateCoin(int coin, bool increase, bool save);
};

}  // namespace game
