/*
 * Pays coins into the saved "CollectCoin" through AddCoins, then raises UpdateCoinText so that
 * displays read the new total. Coins still to be counted up are saved already and only subtracted
 * from what is shown.
 */
#include "flow/CoinManager.h"

#include <algorithm>
#include <cstdint>

#include "flow/PrefsKeys.h"
#include "flow/SaturatingAdd.h"
#include "platform/services/Prefs.h"

namespace game {

engine::WorldLocal<GameEvent> CoinManager::UpdateCoinText;

void CoinManager::OnCreate() { UpdateCoinText.get(); }

int CoinManager::GetTotalCoin() const { return engine::Prefs::GetInt(keys::Coin, 0); }

int CoinManager::ShownCoins() const {
    return SaturatingAdd(engine::Prefs::GetInt(keys::CollectCoin, 0), -uncounted);
}

int CoinManager::CoinsToShow(const CoinManager* ledger) {
    return ledger ? ledger->ShownCoins() : engine::Prefs::GetInt(keys::CollectCoin, 0);
}

int CoinManager::AddCoins(int64_t coin) {
    const int before = engine::Prefs::GetInt(keys::CollectCoin, 0);
    const int after = SaturatingCast(before + coin);
    engine::Prefs::SetInt(keys::CollectCoin, after);
    // Coins on the screen are coins the player would miss: this frame is made durable.
    engine::Prefs::Commit();
    // Near the limit less is added than asked: 2147483600 plus 100 stops at 2147483647 and returns
    // 47.
    return SaturatingCast(static_cast<int64_t>(after) - before);
}

void CoinManager::UpdateCoin(int coin) {
    levelCoin = SaturatingAdd(levelCoin, coin);
    // Widened before multiplying, so the product cannot overflow an int.
    AddCoins(static_cast<int64_t>(coin) * multiplier);
    UpdateCoinText->Raise();
}

void CoinManager::PayCountedLater(int coin) {
    if (coin <= 0) return;
    uncounted = SaturatingAdd(uncounted, AddCoins(coin));
    UpdateCoinText->Raise();
}

void CoinManager::ShowCounted(int coin) {
    // With 30 held back, a request for 50 releases 30 and a negative one releases none, so
    // uncounted stays at 0 or above.
    uncounted -= std::clamp(coin, 0, uncounted);
    UpdateCoinText->Raise();
}

}  // namespace game
