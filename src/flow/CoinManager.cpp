#include "flow/CoinManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "flow/PrefsKeys.h"
#include "flow/SaturatingAdd.h"
#include "platform/services/Prefs.h"

namespace game {

GameEvent CoinManager::UpdateCoinText;

int CoinManager::GetTotalCoin() const { return engine::Prefs::GetInt(keys::Coin, 0); }

int CoinManager::ShownCoins() const {
    return SaturatingAdd(engine::Prefs::GetInt(keys::CollectCoin, 0), -uncounted);
}

int CoinManager::AddCoins(int64_t coin) {
    const int before = engine::Prefs::GetInt(keys::CollectCoin, 0);
    const int64_t after = std::clamp<int64_t>(before + coin, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    engine::Prefs::SetInt(keys::CollectCoin, static_cast<int>(after));
    // Coins on the screen are coins the player would miss: this frame is made durable.
    engine::Prefs::Commit();
    return static_cast<int>(after - before);
}

void CoinManager::UpdateCoin(int coin) {
    levelCoin = SaturatingAdd(levelCoin, coin);
    AddCoins(static_cast<int64_t>(coin) * multiplier);
    UpdateCoinText.Raise();
}

void CoinManager::PayCountedLater(int coin) {
    if (coin <= 0) return;
    uncounted = SaturatingAdd(uncounted, AddCoins(coin));
    UpdateCoinText.Raise();
}

void CoinManager::ShowCounted(int coin) {
    uncounted -= std::clamp(coin, 0, uncounted);
    UpdateCoinText.Raise();
}

}  // namespace game
