/*
 * Runs the chest room's rules: it deals out the prizes at the start, then turns taps into spent
 * keys and opened chests, and at last asks the GameManager for a replay. The delays are routines
 * that run side by side, so the order on screen comes from their times and not from the order in
 * which they are started. keyCount decides what a tap leads to, runIdle ends the idle wave, and
 * replaying shuts out taps and a second replay. Each chest calls back into SetDefault once its
 * prize is counted.
 */
#include "ui/ChestPanel.h"

#include <string>
#include <utility>

#include "flow/CoinManager.h"
#include "flow/GameManager.h"
#include "flow/PrefsKeys.h"
#include "flow/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/ChestUI.h"
#include "ui/SetActiveAfter.h"

namespace game {

namespace {

constexpr const char* kState = "state";

// Looks the group up afresh at every call, giving null when the container is gone or has no group,
// so that a routine can check again after a wait.
engine::CanvasGroup* GroupOf(const engine::Ref<engine::Entity>& container) {
    engine::Entity* e = container.get();
    return e ? e->Get<engine::CanvasGroup>() : nullptr;
}

}  // namespace

// The order matters: SetPrize reads the positions dealt by PreparePosition.
void ChestPanel::OnStart() {
    PreparePosition();
    SetPrize();
    SetDefault();
}

void ChestPanel::PreparePosition() {
    positions.clear();
    for (size_t i = 0; i < chests.size(); ++i) {
        if (bestPrizeCount > 0) {
            positions.push_back(1);
            // Uses up the public count while dealing: with four chests and a count of 1 the list
            // is 1, 0, 0, 0 before the shuffle and the count ends at 0. A count above the number
            // of chests marks them all.
            --bestPrizeCount;
        } else {
            positions.push_back(0);
        }
    }
    // Fisher-Yates: uniform, on the game's one seeded generator.
    for (size_t i = positions.size(); i > 1; --i) {
        // Relies on Range leaving out its upper bound: j must stay within 0 to i - 1, as on the
        // first pass i is the size of the list and would index past its end.
        const size_t j = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(i)));
        std::swap(positions[i - 1], positions[j]);
    }
}

void ChestPanel::SetPrize() {
    for (size_t i = 0; i < positions.size() && i < chests.size(); ++i) {
        if (ChestUI* chest = chests[i].get()) chest->SetPrize(positions[i], this);
    }
}

// Runs at the start and again after every counted prize, so it both refreshes the coin label and
// brings back the idle wave that ChooseChest stopped. With no keys left runIdle stays as it is,
// and after a tap that means no new wave.
void ChestPanel::SetDefault() {
    GameManager* manager = GameManager::Instance();
    const CoinManager* ledger = manager ? manager->coinManager.get() : nullptr;
    if (engine::Text* label = coinText.get()) {
        label->text = std::to_string(CoinManager::CoinsToShow(ledger));
    }
    if (keyCount > 0) runIdle = true;
    StartRoutine(RunAnimation());
}

bool ChestPanel::AllChestsUnlocked() const {
    for (const engine::Ref<ChestUI>& ref : chests) {
        const ChestUI* chest = ref.get();
        // A chest that no longer exists counts as open, so it cannot keep the room from finishing.
        if (chest && !chest->IsOpenned()) return false;
    }
    return true;
}

void ChestPanel::ChooseChest(int index) {
    if (index < 0 || index >= static_cast<int>(chests.size())) return;
    ChestUI* chest = chests[static_cast<size_t>(index)].get();
    // Without a key a tap does nothing: a button that still reacts must not open a chest.
    if (!chest || chest->IsOpenned() || keyCount <= 0 || replaying) return;
    --keyCount;
    chest->RunAnimation(ChestUI::AnimationState::Open);
    SoundManager::Play(GameSound::ChestOpen);
    chest->Chose();
    runIdle = false;
    StartRoutine(ChangeInteractable(false, 0));
    // After the decrement keyCount is the index of the key just spent: three keys go in the order
    // 2, 1, 0. The check allows for fewer key pictures than keys.
    if (keyCount < static_cast<int>(keys.size())) {
        engine::Entity* key = keys[static_cast<size_t>(keyCount)].get();
        if (auto* animator = key ? key->Get<engine::Animator>() : nullptr) animator->SetInteger(kState, 1);
    }
    if (keyCount >= 1) {
        // Only this branch gives the buttons back by itself. In the other two they stay off, until
        // CallbackHandler turns them on again if new keys are granted.
        StartRoutine(ChangeInteractable(true, kButtonsOffSeconds));
    } else if (AllChestsUnlocked()) {
        StartRoutine(Replay(kLastChestReplayDelay));
    } else {
        // The fade takes 0.5 s and the container is switched off at 1 s, so the keys are already
        // invisible when they are reset and hidden.
        StartRoutine(KeysFade(0, 0.5f));
        StartRoutine(SetKeysScaleDefault(1));
        StartRoutine(ChangeActive(kOfferDelay, keysContainer, false));
        StartRoutine(ChangeActive(kOfferDelay, additionalKeyButton, true));
        StartRoutine(ChangeActive(kOfferDelay, noThanksButton, true));
    }
}

void ChestPanel::NoThanks() { StartRoutine(Replay(0)); }

void ChestPanel::CallbackHandler() {
    StartRoutine(ChangeActive(0, keysContainer, true));
    StartRoutine(ChangeActive(0, additionalKeyButton, false));
    StartRoutine(ChangeActive(0, noThanksButton, false));
    StartRoutine(KeysFade(1, 0.5f));
    // Sets the count rather than adding to it. The chest buttons all come back on, opened ones
    // too, and ChooseChest turns those taps away.
    keyCount = kKeys;
    StartRoutine(ChangeInteractable(true, 0));
}

engine::Routine ChestPanel::RunAnimation() {
    // The empty check is vital: without chests the endless loop below would never reach a wait and
    // would hang the game.
    if (!runIdle || chests.empty()) co_return;
    for (;;) {
        // The loop keeps its place in the list across waits, so chests must not be resized while
        // it runs. runIdle is read once per pass, so a wave under way still goes through to the
        // last chest.
        for (const engine::Ref<ChestUI>& ref : chests) {
            if (ChestUI* chest = ref.get()) chest->RunAnimation(ChestUI::AnimationState::Idle);
            co_await engine::WaitSeconds(kIdleStep);
        }
        if (!runIdle) co_return;
    }
}

engine::Routine ChestPanel::ChangeInteractable(bool value, float time) {
    co_await engine::WaitSeconds(time);
    for (const engine::Ref<ChestUI>& ref : chests) {
        ChestUI* chest = ref.get();
        if (engine::Button* button = chest ? chest->button() : nullptr) button->interactable = value;
    }
}

engine::Routine ChestPanel::ChangeActive(float time, engine::Ref<engine::Entity> target, bool value) {
    return SetActiveAfter(time, target, value);
}

engine::Routine ChestPanel::KeysFade(float targetValue, float duration) {
    engine::CanvasGroup* group = GroupOf(keysContainer);
    if (!group) co_return;
    const float start = group->alpha;
    if (!(duration > 0)) {
        group->alpha = targetValue;
        co_return;
    }
    for (float t = 0; t < duration; t += engine::Time::deltaTime()) {
        // The container may have gone during the last frame's wait, so the group is fetched again
        // before it is touched.
        if (!(group = GroupOf(keysContainer))) co_return;
        group->alpha = start + (targetValue - start) * engine::math::Clamp01(t / duration);
        co_await engine::NextFrame();
    }
    // The last step in the loop falls short of the full duration, so the exact target is set here.
    if ((group = GroupOf(keysContainer))) group->alpha = targetValue;
}

engine::Routine ChestPanel::SetKeysScaleDefault(float time) {
    co_await engine::WaitSeconds(time);
    for (const engine::Ref<engine::Entity>& ref : keys) {
        engine::Entity* key = ref.get();
        if (!key) continue;
        if (auto* animator = key->Get<engine::Animator>()) animator->SetInteger(kState, 0);
        if (engine::Entity* picture = key->child(0)) picture->transform().SetLocalScale(engine::Vector3(1));
    }
}

engine::Routine ChestPanel::Replay(float time) {
    co_await engine::WaitSeconds(time);
    // A second replay (declining while the last chest's replay is pending) runs nothing more.
    if (replaying) co_return;
    // Set after the delay and not before it, so a decline can overtake a replay that is still
    // waiting. From here on ChooseChest ignores taps as well.
    replaying = true;
    // The last chest's prize is counted (and paid) 2.9 s after its tap, after the 2.5 s replay:
    // wait for it, or the coins that just flew to the counter would be lost with the scene.
    for (double waited = 0; AnyPrizePending() && waited < kPrizeWaitLimit; waited += engine::Time::deltaTime()) {
        co_await engine::NextFrame();
    }
    // Stored before the state change, so the saved value is already 0 when the replay begins.
    engine::Prefs::SetInt(keys::Key, 0);
    if (GameManager* manager = GameManager::Instance()) {
        manager->SetState(GameState::Replay);
    } else {
        engine::Log::Warning("ChestPanel: no game manager; the scene is not reloaded");
    }
}

bool ChestPanel::AnyPrizePending() const {
    for (const engine::Ref<ChestUI>& ref : chests) {
        const ChestUI* chest = ref.get();
        if (chest && chest->PrizePending()) return true;
    }
    return false;
}

}  // namespace game
