/*
 * Builds the arena's pause controls round one PausePanel component, which holds the entities of
 * the pause and whose member functions the buttons call. Build creates that component first, since
 * the later steps either fill one of its fields or bind a button to it. BuildPanel and, inside it,
 * BuildConfirm add the nested panels, each switched off once its contents are complete. The pause
 * button and the cog are placed outside this canvas, on the HUD and the home panel.
 */
#include "scenes/PauseScreen.h"

#include <functional>

#include "combat/TimerText.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "scenes/SettingsScreen.h"
#include "scenes/UiFactory.h"
#include "scenes/results/ResultsWidgets.h"
#include "ui/PausePanel.h"
#include "ui/SettingsPanel.h"

namespace game {

using engine::Vector2;
using results::ResultsWidgets;

namespace {

const Vector2 kCentre{0.5f, 0.5f};
const engine::Color kLeaveRed{0.8f, 0.2f, 0.15f, 1};
const engine::Color kConfirmColour{0.08f, 0.10f, 0.16f, 1};

// Turns a PausePanel member function into a click handler. The handler keeps a Ref and asks it for
// the panel at each click, so a click that finds no panel does nothing.
std::function<void()> On(engine::Ref<PausePanel> pause, void (PausePanel::*action)()) {
    return [pause, action] {
        if (PausePanel* p = pause.get()) (p->*action)();
    };
}

// Sets the offset that MakeButton has no parameter for, and returns the button so that the call
// can be nested inside Tinted.
engine::Button* At(engine::Button* button, Vector2 position) {
    button->entity().Get<engine::RectTransform>()->anchoredPosition = position;
    return button;
}

}  // namespace

PausePanel* PauseScreen::Build(engine::Scene& scene, engine::Entity& hudPanel, engine::Entity& homePanel) {
    engine::Entity* canvas = UiFactory::Canvas(scene, "PauseCanvas", kSortingOrder);
    // The component sits on the canvas, which stays active here, and not on the panel that
    // BuildPanel switches off.
    auto* pause = canvas->Add<PausePanel>();
    pause->timer = hudPanel.GetInChildren<TimerText>(true);
    pause->settingsPanel = &SettingsScreen::Build(scene)->entity();
    BuildPanel(scene, *canvas, *pause);
    // The 3-2-1 dims the still screen, whose own numbers (the home panel's) stay under it, but
    // lets touches through, so a thumb can be on the stick when the match goes on.
    engine::Entity* dim = UiFactory::Panel(canvas, "ResumeCountdown", {0, 0, 0, 0.45f});
    engine::Text* countdown =
        UiFactory::Label(dim, "Number", "3", 400, kCentre, {0, 0}, {600, 500}, ResultsWidgets::kTitleColour);
    dim->SetActive(false);
    pause->countdown = dim;
    pause->countdownText = countdown;

    // At the left under the standings: the top middle holds the match clock.
    engine::Button* button = ResultsWidgets::MakeButton(scene, hudPanel, "PauseButton", "II", {0, 1}, {130, 120},
                                                        On(pause, &PausePanel::Pause));
    At(button, {89, -790});
    ResultsWidgets::Tinted(button, ResultsWidgets::kQuietButton);
    SettingsScreen::Cog(homePanel, {1, 1}, {-100, -100}, On(pause, &PausePanel::PauseForSettings));
    return pause;
}

// The buttons sit in the lower half, in reach of the thumb holding the phone.
void PauseScreen::BuildPanel(engine::Scene& scene, engine::Entity& canvas, PausePanel& pause) {
    engine::Entity* panel = UiFactory::Panel(&canvas, "PausePanel", {0, 0, 0, 0.7f});
    // Takes the touches that miss the buttons, so that nothing under the dimmed panel reacts to
    // them.
    panel->Get<engine::UiImage>()->raycastTarget = true;
    UiFactory::Label(panel, "Title", "PAUSED", 120, kCentre, {0, 420}, {900, 180}, ResultsWidgets::kTitleColour);
    engine::Ref<PausePanel> ref = &pause;
    // The three buttons stand 220 units apart (80, -140, -360) and are 170 high, which leaves 50
    // units between neighbours. The confirmation box is sized to cover them, so moving one means
    // checking that box too.
    At(ResultsWidgets::MakeButton(scene, *panel, "Resume", "RESUME", kCentre, {720, 170}, On(ref, &PausePanel::Resume)),
       {0, 80});
    engine::Button* settings = At(ResultsWidgets::MakeButton(scene, *panel, "Settings", "SETTINGS", kCentre, {720, 170},
                                                             On(ref, &PausePanel::OpenSettings)),
                                  {0, -140});
    ResultsWidgets::Tinted(settings, ResultsWidgets::kQuietButton);
    engine::Button* garage = At(ResultsWidgets::MakeButton(scene, *panel, "Garage", "GARAGE", kCentre, {720, 170},
                                                           On(ref, &PausePanel::AskLeave)),
                                {0, -360});
    ResultsWidgets::Tinted(garage, ResultsWidgets::kQuietButton);
    // Comes after the three buttons, as the box has to lie over them.
    BuildConfirm(scene, *panel, pause);
    panel->SetActive(false);
    pause.panel = panel;
}

void PauseScreen::BuildConfirm(engine::Scene& scene, engine::Entity& panel, PausePanel& pause) {
    // Opaque: the pause panel's buttons lie under it.
    engine::UiImage* box = UiFactory::Box(&panel, "LeaveConfirm", kCentre, {0, -140}, {960, 620}, kConfirmColour);
    // With positions as centres, the box reaches from 170 down to -450 and the buttons under it
    // from 165 to -445, so it hides them with 5 units to spare. Catching touches keeps a tap
    // beside LEAVE or STAY from reaching them.
    box->raycastTarget = true;
    engine::Entity* confirm = &box->entity();
    UiFactory::Label(confirm, "Question", "Leave the match?", 72, kCentre, {0, 190}, {900, 110});
    UiFactory::Label(confirm, "Warning", "It counts as a loss.", 52, kCentre, {0, 80}, {900, 90}, {1, 0.8f, 0.7f, 1});
    engine::Ref<PausePanel> ref = &pause;
    ResultsWidgets::Tinted(At(ResultsWidgets::MakeButton(scene, *confirm, "Leave", "LEAVE", kCentre, {400, 160}, On(ref, &PausePanel::Leave)),
            {-220, -150}),
         kLeaveRed);
    // At 400 wide and 220 to either side of the middle, LEAVE ends at -20 and STAY begins at 20, a
    // gap of 40 units.
    At(ResultsWidgets::MakeButton(scene, *confirm, "Stay", "STAY", kCentre, {400, 160}, On(ref, &PausePanel::CancelLeave)),
       {220, -150});
    confirm->SetActive(false);
    pause.confirm = confirm;
}

}  // namespace game
