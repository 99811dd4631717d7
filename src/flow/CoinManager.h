#pragma once
#include <cstdint>

#include "flow/GameEvent.h"
#include "platform/core/Script.h"
#include "platform/core/WorldLocal.h"

namespace game {

// The coin ledger of a scene. Sits on the game manager's entity. Coins ("CollectCoin") are the
// match currency; "Coin" is the garage's energy, which the ledger only reads. Level coins (the
// track's pickups and the chest prizes) are counted here and paid into "CollectCoin" the moment
// they are counted, so none is lost or paid twice whichever way the scene is left. Coins paid
// ahead of their count-up (the rank reward) are held back from the read-outs until it shows
// them. Every change raises the world's UpdateCoinText, which outlives scenes: coin displays
// subscribe when activated and must unsubscribe when deactivated.
class CoinManager : public engine::Script {
public:
    static engine::WorldLocal<GameEvent> UpdateCoinText;

private:
    int levelCoin = 0;
    int multiplier = 1;
    int uncounted = 0;

public:
    // Makes the world's UpdateCoinText with the scene: the HUD first subscribes a second into
    // the match, when making it would be a hitch.
    void OnCreate() override;

    int LevelCoin() const { return levelCoin; }
    int Multiplier() const { return multiplier; }
    void SetMultiplier(int value) { multiplier = value; }

    // "Coin" (energy), default 0.
    int GetTotalCoin() const;
    // "CollectCoin" as the coin read-outs show it: less the coins still to be counted up.
    int ShownCoins() const;
    // What a coin read-out shows: the ledger's ShownCoins, or "CollectCoin" without a ledger.
    static int CoinsToShow(const CoinManager* ledger);
    // Coins already in "CollectCoin" that no read-out shows yet.
    int Uncounted() const { return uncounted; }

    // Counts `coin` level coins and pays them, times the multiplier, into "CollectCoin".
    void UpdateCoin(int coin);
    // Pays `coin` into "CollectCoin" at once and holds it back from the read-outs until
    // ShowCounted shows it. Nothing is written for 0 or less.
    void PayCountedLater(int coin);
    // Shows up to `coin` more of the held-back coins.
    void ShowCounted(int coin);

    void Fields(engine::FieldVisitor& v) override {
        v("levelCoin", levelCoin);
        v("multiplier", multiplier);
        v("uncounted", uncounted);
    }

private:
    // Adds to "CollectCoin" held at the 32-bit limits; returns what was really added.
    static int AddCoins(int64_t coin);
};

}  // namespace game
