/*
 * Fills a bar in one of two ways, chosen in OnStart by levelProgress. With it set, the bar gets
 * the saved experience's share of the current level's span. Otherwise OnStart keeps the starting
 * distance in totalDistance, and OnFrame measures the present distance against it during play.
 */
#include "ui/LevelSlider.h"

#include <algorithm>
#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/PrefsKeys.h"
#include "platform/core/Log.h"
#include "platform/services/Prefs.h"

namespace game {

void LevelSlider::OnStart() {
    if (levelProgress) {
        if (engine::UiImage* bar = fill.get()) bar->fillAmount = LevelProgress();
        return;
    }
    if (CheckTargetsExist()) totalDistance = CurrentDistance();
}

void LevelSlider::OnFrame() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->CheckState(GameState::Play) || !CheckTargetsExist()) return;
    if (engine::UiImage* bar = fill.get()) bar->fillAmount = Progress();
}

float LevelSlider::Progress() const {
    // Guards the division: a zero starting distance has no progress to show.
    if (!(totalDistance > 0) || !CheckTargetsExist()) return 0;
    // Starting 200 away and now 50 away gives 1 - 50 / 200 = 0.75; farther away than at the start
    // would be negative and is held at 0.
    return std::max(1 - CurrentDistance() / totalDistance, 0.0f);
}

float LevelSlider::LevelProgress() {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels) {
        engine::Log::Warning("LevelSlider: no level manager; the level bar stays empty");
        return 0;
    }
    const std::vector<int>& T = levels->MaxLevelsExp;
    const int level = levels->GetLevel();
    // Both T[level - 1] and T[level] are read below, so a table of 5 entries serves levels 1 to 4.
    if (level < 1 || static_cast<size_t>(level) >= T.size()) {
        engine::Log::Warning("LevelSlider: saved \"Level\" " + std::to_string(level) +
                             " lies outside the level table; the level bar stays empty");
        return 0;
    }
    // In doubles: saved values near the int limits must not overflow the span.
    const double low = T[static_cast<size_t>(level) - 1];
    const double span = static_cast<double>(T[static_cast<size_t>(level)]) - low;
    if (!(span > 0)) return 0;
    const double experience = engine::Prefs::GetInt(keys::LevelExp, 0);
    // With entries 100 and 300, an experience of 150 gives (150 - 100) / 200 = 0.25.
    return static_cast<float>(std::clamp((experience - low) / span, 0.0, 1.0));
}

// Dereferences both refs, so the callers here ask CheckTargetsExist first.
float LevelSlider::CurrentDistance() const {
    return glm::distance(player->transform().position(), target->transform().position());
}

}  // namespace game
