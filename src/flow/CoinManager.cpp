#include "flow/CoinManager.h"

#include <string>

#include "flow/PrefsKeys.h"
#include "flow/SaturatingAdd.h"
#include "platform/core/Log.h"
#include "platform/services/Prefs.h"

namespace game {

GameEvent CoinManager::UpdateCoinText;

int CoinManager::GetTotalCoin() const { return engine::Prefs::GetInt(keys::Coin, 0); }

void CoinManager::UpdateCoin(int coin, bool increase, bool save) {
    if (increase) levelCoin = SaturatingAdd(levelCoin, coin);
    if (save) {
        int total = SaturatingAdd(coin, GetTotalCoin());
        engine::Prefs::SetInt(keys::Coin, total);
        engine::Prefs::Commit();
        engine::Log::Info(std::to_string(total) + "Coin");
    }
    UpdateCoinText.Raise();
}

}  // namespace game
