/*
 * Plays the level-up sequence: OnStart sets the picture, puts the cover over the bar and starts
 * DelayBlurMoving, which animates the cover and then opens the next panel. BlurCalculater does the
 * arithmetic and runs twice, first with true to place the cover, then with false to leave the
 * target in scaledY for AnimateCover. It takes the experience from LevelCompletePanel and the
 * thresholds from LevelManager. If either is missing the bar is left alone, but the sequence still
 * reaches ConinueAndClaimButton, the only way on from this screen.
 */
#include "ui/LevelUpPanel.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "flow/LevelManager.h"
#include "flow/PrefsKeys.h"
#include "flow/SaturatingAdd.h"
#include "flow/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/ItemDetail.h"
#include "ui/LevelCompletePanel.h"
#include "ui/SetActiveAfter.h"

namespace game {

namespace {

// With kFirstRewardLevel at 2 this gives nine rewarded levels, entries 0 to 8 of rewardImages.
constexpr int kLastRewardLevel = 10;
// Below this much experience the bar shows the match's gain alone, as if it started empty.
constexpr int kWholeBarExperience = 30;

// a - b without overflow: saved experience can hold any value.
int Difference(int a, int b) {
    // Widening a first makes the subtraction run in 64 bits, where two ints cannot overflow it.
    return SaturatingCast(static_cast<int64_t>(a) - b);
}

}  // namespace

void LevelUpPanel::OnStart() {
    // The fallback of 0 lies below kFirstRewardLevel, so a missing level takes the warning branch.
    const int level = engine::Prefs::GetInt(keys::Level, 0);
    // Outside levels 2 to 10 there is no reward picture; the sequence still runs on to the
    // leaderboard, or a player with an odd saved level would be stuck on this screen.
    if (level > kLastRewardLevel || level < kFirstRewardLevel) {
        engine::Log::Warning("LevelUpPanel: no reward picture for level " + std::to_string(level));
    } else {
        ShowRewardPicture(level);
    }
    // The cover is placed before the routine's first wait, so the bar starts from the old
    // experience. A failure is only logged here; DelayBlurMoving asks again and skips the
    // animation itself.
    if (!BlurCalculater(true)) {
        const LevelCompletePanel* panel = LevelCompletePanel::Instance();
        engine::Log::Warning("LevelUpPanel: no experience thresholds for level " +
                             std::to_string(panel ? panel->currentLevel : 0) + "; the bar is skipped");
    }
    StartRoutine(DelayBlurMoving());
}

// Level 2 maps to entry 0 and level 10 to entry 8. The size is checked as well because the list
// may hold fewer pictures than there are rewarded levels.
void LevelUpPanel::ShowRewardPicture(int level) {
    const size_t index = static_cast<size_t>(level - kFirstRewardLevel);
    if (index >= rewardImages.size()) {
        engine::Log::Warning("LevelUpPanel: no reward picture for level " + std::to_string(level));
        return;
    }
    engine::UiImage* image = itemImage ? itemImage->Get<engine::UiImage>() : nullptr;
    if (image) image->sprite = rewardImages[index];
}

// The bar spans T[L - 1] to T[L]. Every check comes before the first field is written, so a false
// return leaves the previous figures whole.
bool LevelUpPanel::BlurCalculater(bool started) {
    const LevelCompletePanel* panel = LevelCompletePanel::Instance();
    const LevelManager* levels = LevelManager::Instance();
    if (!panel || !levels) return false;
    const std::vector<int>& T = levels->MaxLevelsExp;
    const int L = panel->currentLevel;
    // Both T[L - 1] and T[L] are read, so a table of 5 entries serves levels 1 to 4.
    if (L < 1 || static_cast<size_t>(L) >= T.size()) return false;
    const int width = Difference(T[L], T[L - 1]);
    // Equal thresholds would make the fraction infinite.
    if (width == 0) return false;

    maxExp = T[L];
    minExp = T[L - 1];
    bigDeltaExp = width;
    afterExp = panel->afterExp;
    currExp = panel->currentExp;
    if (started) {
        mintoDelta = Difference(currExp, minExp);
        _percentOfChange = static_cast<float>(mintoDelta) / static_cast<float>(bigDeltaExp);
        // The cover shrinks as the share grows: with thresholds 100 and 200 and 150 experience the
        // share is 0.5 and the scale 2.3 - 1.15 = 1.15.
        scaledY = kEmptyCoverScale - _percentOfChange * kEmptyCoverScale;
        SetCoverScaleY(scaledY);
    } else {
        mintoDelta = Difference(afterExp, minExp);
        deltaExp = Difference(afterExp, currExp);
        // With thresholds 100 and 200, going from 150 to 180 gives mintoDelta 80 and deltaExp 30.
        // The first leads to a scale of 0.46, the second to 1.61.
        const int shown = engine::Prefs::GetInt(keys::LevelExp, 0) >= kWholeBarExperience ? mintoDelta : deltaExp;
        _percentOfChange = static_cast<float>(shown) / static_cast<float>(bigDeltaExp);
        // Only stored, not applied: AnimateCover moves the cover there over time.
        scaledY = kEmptyCoverScale - _percentOfChange * kEmptyCoverScale;
    }
    return true;
}

void LevelUpPanel::SetCoverScaleY(float y) {
    engine::Entity* cover = _blur.get();
    if (!cover) return;
    engine::Vector3 scale = cover->transform().localScale();
    scale.y = y;
    cover->transform().SetLocalScale(scale);
}

// The figures are read again after the first wait, so the target uses the values of that moment.
// When they are unusable only the half-second pause and the animation drop out. With duration 1
// the whole routine takes about 2.6 seconds.
engine::Routine LevelUpPanel::DelayBlurMoving() {
    co_await engine::WaitSeconds(0.1);
    if (BlurCalculater(false)) {
        co_await engine::WaitSeconds(0.5);
        co_await AnimateCover();
    }
    co_await engine::WaitSeconds(1);
    ConinueAndClaimButton();
}

// Blends the cover from its present scale to scaledY, changing y alone. The percentage follows
// elapsed time, not experience: a quarter of the way through duration it reads 25%, whatever share
// the bar ends on.
engine::Routine LevelUpPanel::AnimateCover() {
    const engine::Vector3 start = _blur ? _blur->transform().localScale() : engine::Vector3(1);
    const engine::Vector3 target(start.x, scaledY, start.z);
    SoundManager::Play(GameSound::LevelUpFill);
    float elapsed = 0;
    while (elapsed < duration) {
        const float p = engine::math::Clamp01(elapsed / duration);
        // The reference is looked up anew each frame because the cover may be gone after a wait.
        if (engine::Entity* cover = _blur.get()) cover->transform().SetLocalScale(start + (target - start) * p);
        UpdatePercentageText(p * 100);
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // The loop's last step usually falls short of the end, so the final values are written here. A
    // duration of 0 skips the loop and lands here directly.
    if (engine::Text* label = percentageText.get()) label->text = "100%";
    if (engine::Entity* cover = _blur.get()) cover->transform().SetLocalScale(target);
}

void LevelUpPanel::UpdatePercentageText(float percentage) {
    engine::Text* label = percentageText.get();
    if (!label) return;
    char buffer[32];
    // "{0:F0}": halves round away from zero.
    std::snprintf(buffer, sizeof buffer, "%.0f%%", std::round(percentage));
    label->text = buffer;
}

// Opens the item detail when a level was gained, otherwise the leaderboard. A detail entity
// without an ItemDetail still counts as claimable, since only a definite "no item" rules it out.
// The hiding is scheduled even when the next panel is missing.
void LevelUpPanel::ConinueAndClaimButton() {
    const LevelCompletePanel* panel = LevelCompletePanel::Instance();
    engine::Entity* detail = _detailItem.get();
    const ItemDetail* items = detail ? detail->Get<ItemDetail>() : nullptr;
    // A level past the rewards has no item to claim: straight on to the leaderboard.
    const bool claim = panel && panel->_addLevel && !(items && !items->HasItemFor(engine::Prefs::GetInt(keys::Level, 0)));
    engine::Entity* next = claim ? detail : _leaderBoardPanel.get();
    if (next) {
        next->SetActive(true);
    } else {
        engine::Log::Warning("LevelUpPanel: the panel to open next is missing");
    }
    StartRoutine(DelayFalse());
}

engine::Routine LevelUpPanel::DelayFalse() { return SetActiveAfter(3, &entity(), false); }

}  // namespace game
