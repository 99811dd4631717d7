/*
 * Carries one chest from closed to paid out: SetPrize places a hidden prize under it, RunAnimation
 * drives its animator, and Chose starts the chain that shows the prize, pays it and reports back
 * to the panel. SetPrize must come first, as it also stores the panel that is told at the end.
 * isOpenned is the lasting mark of an opened chest and keeps the idle animation off it.
 */
#include "ui/ChestUI.h"

#include "flow/CoinManager.h"
#include "flow/GameManager.h"
#include "flow/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "ui/ChestPanel.h"
#include "ui/Prize.h"
#include "ui/SpreadCollectable.h"

namespace game {

namespace {

constexpr const char* kChestState = "state";

}  // namespace

void ChestUI::Fields(engine::FieldVisitor& v) {
    v.BeginList("prizes", prizes.size());
    for (PrizePiece& piece : prizes) {
        v("type", piece.type);
        v("prize", piece.prize);
    }
    v.EndList();
    v("animator", animator);
    v("container", container);
    v("chest", chest);
    v("prize", prize);
    v("parent", parent);
    v("isOpenned", isOpenned);
}

void ChestUI::SetPrize(int _index, ChestPanel* _parent) {
    // _index is not the chest's place in the row but the mark dealt by the panel: 1 means the best
    // prize, other values the normal one.
    const PrizeType type = _index == 1 ? PrizeType::Best : PrizeType::Normal;
    parent = _parent;
    const PrizePiece* piece = nullptr;
    for (const PrizePiece& p : prizes) {
        // The first entry of the right type whose template still exists wins; later ones are
        // ignored.
        if (p.type == type && p.prize.get()) {
            piece = &p;
            break;
        }
    }
    engine::Entity* place = container.get();
    if (!piece || !place) {
        engine::Log::Warning("ChestUI: " + entity().name() + " has no prize template of its kind or no container; it gets no prize");
        return;
    }
    // A UI copy is placed by its parent's layout: under the container it is where the chest is.
    engine::Entity* copy = engine::Instantiate(*piece->prize.get(), place);
    // Hidden until ShowPrize activates it, so the prize is not seen while the chest is closed.
    copy->SetActive(false);
    prize = copy;
    if (type == PrizeType::Normal && _parent) {
        auto* shown = copy->Get<Prize>();
        if (SpreadCollectable* burst = shown ? shown->spreadCollectable.get() : nullptr) {
            // The target belongs to the room and cannot be set in the template, so the copy is
            // given it here, while it is still inactive.
            burst->targetObject = _parent->spreadTarget;
        }
    }
}

void ChestUI::RunAnimation(AnimationState state) {
    engine::Animator* controller = animator.get();
    switch (state) {
        case AnimationState::Open:
            // Set even without an animator, because the panel goes by this flag to refuse a second
            // tap and to tell when all chests are open.
            isOpenned = true;
            if (controller) controller->SetInteger(kChestState, 2);
            break;
        case AnimationState::Idle:
            if (isOpenned) return;
            if (controller) controller->SetInteger(kChestState, 1);
            StartRoutine(StopAnimation());
            break;
        case AnimationState::Stop:
            if (controller) controller->SetInteger(kChestState, 0);
            break;
    }
}

void ChestUI::Chose() { StartRoutine(ShowPrize()); }

engine::Button* ChestUI::button() const { return entity().GetInChildren<engine::Button>(true); }

engine::Routine ChestUI::ShowPrize() {
    co_await engine::WaitSeconds(kShowDelay);
    if (engine::Entity* picture = chest.get()) picture->SetActive(false);
    if (engine::Entity* shown = prize.get()) shown->SetActive(true);
    SoundManager::Play(GameSound::ChestPrize);
    // The two waits add up: the prize is counted kShowDelay plus kCountDelay after the tap.
    StartRoutine(UpdateCoinText());
}

engine::Routine ChestUI::StopAnimation() {
    co_await engine::WaitSeconds(1);
    RunAnimation(AnimationState::Stop);
}

engine::Routine ChestUI::UpdateCoinText() {
    co_await engine::WaitSeconds(kCountDelay);
    // Marked before the payment and whatever its outcome, so a missing prize or ledger does not
    // leave the chest uncounted.
    counted = true;
    const engine::Entity* shown = prize.get();
    const Prize* won = shown ? shown->Get<Prize>() : nullptr;
    GameManager* manager = GameManager::Instance();
    if (CoinManager* ledger = manager ? manager->coinManager.get() : nullptr) {
        // A chest that got no prize still goes through here and pays 0.
        ledger->UpdateCoin(won ? won->coin : 0);
    } else {
        engine::Log::Warning("ChestUI: no coin ledger; the prize is not counted");
    }
    // Comes after the payment so that the label is written from the new total.
    if (ChestPanel* room = parent.get()) room->SetDefault();
}

}  // namespace game
