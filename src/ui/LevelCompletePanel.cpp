/*
 * Settles a won match in one pass. OnCreate decides which panel is the scene's instance, and
 * OnActivate relies on that before it advances the road, pays the experience and the rank reward
 * and starts the title. PayExperience leaves the level and experience from before and after the
 * payment in the fields. Only the reveals wait in routines; the payments are called directly,
 * before OnActivate returns.
 */
#include "ui/LevelCompletePanel.h"

#include <string>

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/PrefsKeys.h"
#include "flow/SaturatingAdd.h"
#include "flow/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/services/Prefs.h"
#include "ui/SetActiveAfter.h"
#include "ui/Standings.h"

namespace game {

engine::WorldUnique<LevelCompletePanel> LevelCompletePanel::instance;

namespace {

constexpr int kLastRoad = 2;
constexpr int kHighestPayingLevel = 8;
constexpr int kExperiencePerWin = 10;

}  // namespace

void LevelCompletePanel::OnCreate() {
    // The second panel returns without taking over `instance`, which is how OnActivate recognizes
    // it and turns it away.
    if (instance && instance.get() != this) {
        engine::Destroy(&entity());
        return;
    }
    instance = this;
}

void LevelCompletePanel::OnActivate() {
    // A duplicate's entity goes only at the end of the frame; it must not pay twice.
    if (instance.get() != this) return;
    SoundManager::Play(GameSound::LevelComplete);

    const int road = engine::Prefs::GetInt(keys::UnLimitedLevel, 0);
    engine::Prefs::SetInt(keys::UnLimitedLevel, road == kLastRoad ? 0 : SaturatingAdd(road, 1));

    // Decided before PayExperience can change "Level": a win at level 8 that reaches 9 still pays
    // and does not open the leaderboard here.
    const bool paysExperience = engine::Prefs::GetInt(keys::Level, 0) <= kHighestPayingLevel;
    if (paysExperience) PayExperience();
    if (!rankRewardPaid) {
        // Set before the attempt, so the reward is tried once per panel, even when there is no
        // game manager.
        rankRewardPaid = true;
        if (GameManager* manager = GameManager::Instance()) {
            Standings::PayReward(*manager);
        } else {
            engine::Log::Warning("LevelCompletePanel: no game manager; the rank reward is not paid");
        }
    }
    // Opened after the payments: its first frame reads the standings they ranked.
    if (!paysExperience) {
        if (engine::Entity* ranking = _ranking.get()) ranking->SetActive(true);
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
    // Read back, not computed, so the field holds what the store has.
    afterExp = engine::Prefs::GetInt(keys::LevelExp, 0);
    if (LevelManager* levels = LevelManager::Instance()) {
        // Has to run after the new experience is written and before "Level" is read into
        // afterLevel; otherwise _addLevel would miss a level-up.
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
