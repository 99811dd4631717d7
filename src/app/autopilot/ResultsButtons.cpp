/*
 * Picks the one button to press on the end-of-match panels by following references from the
 * manager and the LevelCompletePanel instance. Next asks the game over panel first, then the chest
 * room, then the level complete panel. A Choice with a null button means that panel offers nothing
 * to press at the moment. No state is kept, so every call looks at the panels afresh.
 */
#include "app/autopilot/ResultsButtons.h"

#include "flow/GameManager.h"
#include "flow/PanelManager.h"
#include "platform/core/Entity.h"
#include "platform/ui/Button.h"
#include "ui/ChestPanel.h"
#include "ui/ChestUI.h"
#include "ui/EndList.h"
#include "ui/GameOverPanel.h"
#include "ui/ItemDetail.h"
#include "ui/LevelCompletePanel.h"
#include "ui/LevelUpPanel.h"

namespace app {
namespace {

// Judges only the one button that GetInChildren returns: if it is disabled or not interactable the
// result is null, and no sibling is tried.
engine::Button* Pressable(const engine::Entity* holder) {
    if (!holder || !holder->activeInHierarchy()) return nullptr;
    engine::Button* button = holder->GetInChildren<engine::Button>();
    return button && button->isActiveAndEnabled() && button->IsInteractable() ? button : nullptr;
}

engine::Button* ContinueButton(const engine::Entity* buttons) {
    if (!buttons || !buttons->activeInHierarchy()) return nullptr;
    // When the named child is absent or not pressable, the whole holder is searched instead.
    if (engine::Button* named = Pressable(buttons->FindChild("Continue"))) return named;
    return Pressable(buttons);
}

}  // namespace

ResultsButtons::Choice ResultsButtons::Next(const game::GameManager& manager) {
    Choice choice = FromGameOver(manager);
    if (choice.button) return choice;
    // An open room ends the search even when its button is null; only an empty optional lets the
    // leaderboard be considered.
    if (std::optional<Choice> room = FromChestRoom(manager)) return *room;
    return FromLevelComplete();
}

// The room lies over the leaderboard; while it is open nothing under it is pressed.
std::optional<ResultsButtons::Choice> ResultsButtons::FromChestRoom(const game::GameManager& manager) {
    const game::PanelManager* panels = manager.panelManager.get();
    const engine::Entity* panel = panels ? panels->chestPanel.get() : nullptr;
    const auto* room = panel && panel->activeInHierarchy() ? panel->Get<game::ChestPanel>() : nullptr;
    if (!room) return std::nullopt;
    if (room->keysLeft() > 0) {
        for (const engine::Ref<game::ChestUI>& ref : room->chests) {
            const game::ChestUI* chest = ref.get();
            // The first closed chest is the answer even if it cannot be pressed yet, so the chests
            // are taken in list order. If all are open with keys left, the loop runs out and the
            // extra-key button is used.
            if (chest && !chest->IsOpenned()) return Choice{Pressable(&chest->entity()), false};
        }
    }
    return Choice{Pressable(room->additionalKeyButton.get()), false};
}

ResultsButtons::Choice ResultsButtons::FromGameOver(const game::GameManager& manager) {
    const game::PanelManager* panels = manager.panelManager.get();
    const engine::Entity* panel = panels ? panels->gameOverPanel.get() : nullptr;
    if (!panel || !panel->activeInHierarchy()) return {};
    const auto* over = panel->Get<game::GameOverPanel>();
    return {over ? Pressable(over->replayButton.get()) : nullptr, false};
}

ResultsButtons::Choice ResultsButtons::FromLevelComplete() {
    const game::LevelCompletePanel* complete = game::LevelCompletePanel::Instance();
    if (!complete) return {};
    if (const engine::Entity* board = complete->_ranking.get(); board && board->activeInHierarchy()) {
        const auto* list = board->Get<game::EndList>();
        // The flag is set even with a null button, and an active board hides the item detail below
        // from the choice.
        return {list ? ContinueButton(list->_contButton.get()) : nullptr, true};
    }
    const engine::Entity* glow = complete->itemGlowPanel.get();
    const auto* levelUp = glow ? glow->Get<game::LevelUpPanel>() : nullptr;
    const engine::Entity* detailEntity = levelUp ? levelUp->_detailItem.get() : nullptr;
    const auto* detail = detailEntity ? detailEntity->Get<game::ItemDetail>() : nullptr;
    // A missing link anywhere in the chain ends as a null detail and so a null button. The panels
    // on the way are not checked for being active; Pressable checks the button's holder.
    return {detail ? Pressable(detail->contButton.get()) : nullptr, false};
}

engine::Button* ResultsButtons::LastResort() {
    const game::LevelCompletePanel* complete = game::LevelCompletePanel::Instance();
    return complete && complete->entity().activeInHierarchy() ? Pressable(complete->replayButton.get()) : nullptr;
}

}  // namespace app
