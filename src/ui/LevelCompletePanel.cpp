#include "ui/LevelCompletePanel.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "flow/CoinManager.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/PrefsKeys.h"
#include "flow/SaturatingAdd.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/services/Prefs.h"
#include "ui/SetActiveAfter.h"

namespace game {

engine::Ref<LevelCompletePanel> LevelCompletePanel::instance;

namespace {

constexpr int kLastRoad = 2;
constexpr int kHighestPayingLevel = 8;
constexpr int kExperiencePerWin = 10;
constexpr int kMostCoinSteps = 25;

}  // namespace

void LevelCompletePanel::OnCreate() {
    if (instance && instance.get() != this) {
        engine::Destroy(&entity());
        return;
    }
    instance = this;
}

void LevelCompletePanel::OnActivate() {
    // A duplicate's entity goes only at the end of the frame; it must not pay twice.
    if (instance.get() != this) return;

    const int road = engine::Prefs::GetInt(keys::UnLimitedLevel, 0);
    engine::Prefs::SetInt(keys::UnLimitedLevel, road == kLastRoad ? 0 : SaturatingAdd(road, 1));

    if (engine::Prefs::GetInt(keys::Level, 0) > kHighestPayingLevel) {
        if (engine::Entity* ranking = _ranking.get()) ranking->SetActive(true);
    } else {
        PayExperience();
    }
    StartRoutine(WaitAndEnable(0, levelCompleteText));
}

void LevelCompletePanel::PayExperience() {
    const int level = engine::Prefs::GetInt(keys::Level, 0);
    engine::Analytics::LevelEvent(engine::LevelEventType::Complete, level);
    engine::Log::Info("Level Completed" + std::to_string(level));

    currentLevel = level;
    currentExp = engine::Prefs::GetInt(keys::LevelExp, 0);
    engine::Prefs::SetInt(keys::LevelExp, SaturatingAdd(currentExp, kExperiencePerWin));
    afterExp = engine::Prefs::GetInt(keys::LevelExp, 0);
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->CheckLevel();
    } else {
        engine::Log::Warning("LevelCompletePanel: no level manager; \"Level\" is not recomputed");
    }
    afterLevel = engine::Prefs::GetInt(keys::Level, 0);
    engine::Prefs::Commit();
    _addLevel = currentLevel != afterLevel;
    StartRoutine(WaitAndEnable(0.2f, itemGlowPanel));
}

void LevelCompletePanel::Earn() {
    if (engine::Entity* glow = itemGlowPanel.get()) glow->SetActive(true);
}

engine::Routine LevelCompletePanel::SpreadCoins() {
    co_await engine::WaitSeconds(0.2);
    GameManager* manager = GameManager::Instance();
    CoinManager* ledger = manager ? manager->coinManager.get() : nullptr;
    if (!ledger) {
        engine::Log::Warning("LevelCompletePanel: no coin ledger; no coins are paid out");
        co_return;
    }
    const int64_t coin = static_cast<int64_t>(ledger->LevelCoin()) * ledger->Multiplier();
    const int64_t held = std::clamp<int64_t>(coin, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    StartRoutine(UpdateCoinText(static_cast<int>(held)));
}

engine::Routine LevelCompletePanel::UpdateCoinText(int coin) {
    co_await engine::WaitSeconds(1.5);
    GameManager* manager = GameManager::Instance();
    if (CoinManager* ledger = manager ? manager->coinManager.get() : nullptr) {
        ledger->UpdateCoin(coin, false, true);
    } else {
        engine::Log::Warning("LevelCompletePanel: no coin ledger; the coins are not saved");
    }
    // One short wait per coin, at most 25, so the display has time to count.
    for (int i = 0; i < std::min(coin, kMostCoinSteps); ++i) co_await engine::WaitSeconds(0.01);
    co_await engine::WaitSeconds(0.4);
    Replay();
}

void LevelCompletePanel::Replay() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->Replay();
    } else {
        engine::Log::Warning("LevelCompletePanel: no game manager; nothing to replay");
    }
}

engine::Routine LevelCompletePanel::WaitAndEnable(float time, engine::Ref<engine::Entity> target) {
    return SetActiveAfter(time, target, true);
}

}  // namespace game
