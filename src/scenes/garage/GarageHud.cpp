/*
 * Builds the garage's read-outs, tabs, buttons, tips and warning, and ties them to the controller
 * in both directions. Widgets the controller works with are written into its fields, and those the
 * shop needs are returned in GarageHudParts. Clicks go the other way, through callbacks that call
 * the controller. The tips, the badges, the warning and the upgrades view start hidden and wait
 * for other code to show them.
 */
#include "scenes/garage/GarageHud.h"

#include <functional>
#include <memory>
#include <string>

#include "garage/EnergyRowLayout.h"
#include "garage/UpgradeButtonEvent.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "scenes/LoadingScreen.h"
#include "scenes/UiFactory.h"
#include "scenes/results/ResultsWidgets.h"

namespace game::garage {

using engine::AnimatorCondition;
using engine::Entity;
using engine::Ref;

namespace {

// Offset and colour are set after MakeButton, which takes neither. This relies on the button's own
// entity having both a RectTransform and a UiImage.
engine::Button* ButtonOn(engine::Scene& s, Entity& parent, std::string name, std::string label, engine::Vector2 anchor,
                         engine::Vector2 size, engine::Vector2 offset, engine::Color colour, std::function<void()> click) {
    engine::Button* button = results::ResultsWidgets::MakeButton(s, parent, std::move(name), std::move(label), anchor, size,
                                                                 std::move(click));
    button->entity().Get<engine::RectTransform>()->anchoredPosition = offset;
    button->entity().Get<engine::UiImage>()->color = colour;
    return button;
}

// A pop-up with its label in child 0 and the bool "Scale" that plays its pop while set.
Entity* PopUp(Entity& canvas, const char* name, std::string text, engine::Vector2 offset) {
    Entity* popUp = UiFactory::Element(&canvas, name, {0.5f, 0.5f}, offset, {980, 180});
    auto* back = popUp->Add<engine::UiImage>();
    back->color = {0.55f, 0.08f, 0.08f, 0.92f};
    // The backdrop lets clicks through to whatever lies under it.
    back->raycastTarget = false;
    UiFactory::Label(popUp, "Label", std::move(text), 70, {0.5f, 0.5f}, {0, 0}, {960, 160});
    auto* animator = popUp->Add<engine::Animator>();
    animator->AddBool("Scale");
    // Idle has no clip, so nothing moves while "Scale" is false. The two transitions test the same
    // bool in opposite ways: code that sets it must clear it again before the pop can start anew.
    animator->AddState("Idle", nullptr);
    animator->AddState("Pop", std::make_shared<engine::AnimationClip>(engine::AnimationClip::ScalePop(0.25f)));
    animator->AddTransition("Idle", "Pop", {AnimatorCondition{"Scale", AnimatorCondition::Mode::If}});
    animator->AddTransition("Pop", "Idle", {AnimatorCondition{"Scale", AnimatorCondition::Mode::IfNot}});
    popUp->SetActive(false);
    return popUp;
}

// Room for two lines, so a longer tip wraps instead of running out of its box.
Entity* Tip(Entity& canvas, const char* name, std::string text, engine::Vector2 anchor, engine::Vector2 offset,
            float width = 720) {
    Entity* tip = UiFactory::Element(&canvas, name, anchor, offset, {width, 110});
    UiFactory::Box(tip, "Back", {0.5f, 0.5f}, {0, 0}, {width, 110}, {0.05f, 0.05f, 0.08f, 0.8f});
    // The text box is 20 narrower and 10 lower than the backdrop, which leaves margins of 10 at
    // the sides and 5 above and below: 700 x 100 for the default width. Two lines at size 40 fit
    // in that height.
    UiFactory::Label(tip, "Text", std::move(text), 40, {0.5f, 0.5f}, {0, 0}, {width - 20, 100}, {1, 0.9f, 0.3f, 1})->wrap =
        true;
    tip->SetActive(false);
    return tip;
}

}  // namespace

GarageHudParts GarageHud::Build(engine::Scene& s, Entity& canvas, UpgradeButtonEvent& garage) {
    GarageHudParts hud;
    // Each callback copies this Ref and checks it when clicked, so a click after the controller is
    // gone does nothing.
    Ref<UpgradeButtonEvent> controller = &garage;

    // Anchored to the top left corner: positive x goes right and negative y goes down from there.
    // The energy read-out mirrors this from the top right.
    Entity* coins = UiFactory::Element(&canvas, "Coins", {0, 1}, {230, -90}, {420, 110});
    UiFactory::Box(coins, "Icon", {0, 0.5f}, {55, 0}, {90, 90}, {1, 1, 1, 1})->sprite = engine::SpriteLibrary::Get("Coin");
    garage._collectCoinText = UiFactory::Label(coins, "Amount", "0", 64, {0, 0.5f}, {235, 0}, {260, 100}, {1, 1, 1, 1},
                                               engine::TextAnchor::MiddleLeft);
    ButtonOn(s, canvas, "AddGem", "+", {0, 1}, {130, 130}, {490, -90}, {0.2f, 0.6f, 0.95f, 1}, [controller] {
        if (UpgradeButtonEvent* g = controller.get()) g->AddGem();
    });
    // The rate is plain text here and again in the tip below, so a change to what AddGem exchanges
    // has to be repeated in both.
    UiFactory::Label(&canvas, "ExchangeRate", "100 = 1", 40, {0, 1}, {490, -186}, {200, 52}, {0.8f, 0.85f, 1, 1});
    // Below "+", left of the settings cog; the line wraps in two.
    garage._addGemTip = Tip(canvas, "AddGemTip", "Tap + to swap 100 coins for 1 energy", {0, 1}, {420, -300});

    hud.energyReadOut = UiFactory::Element(&canvas, "Energy", {1, 1}, {-250, -90}, {460, 110});
    UiFactory::Box(hud.energyReadOut, "Icon", {0, 0.5f}, {50, 0}, {90, 90}, {1, 1, 1, 1})->sprite =
        engine::SpriteLibrary::Get("Energy");
    // The energy amount goes into `_coinText`, while the coin amount went into `_collectCoinText`
    // above. Swapping them would show each number beside the wrong icon.
    garage._coinText = UiFactory::Label(hud.energyReadOut, "Amount", "0/5", 64, {0, 0.5f}, {210, 0}, {220, 100},
                                        {1, 1, 1, 1}, engine::TextAnchor::MiddleLeft);
    garage._fillEnergy = UiFactory::FillBar(hud.energyReadOut, "EnergyBar", {0.5f, 0}, {20, -10}, {380, 24},
                                            {0.15f, 0.15f, 0.2f, 1}, {0.3f, 0.85f, 1, 1});
    // The animator sits on the read-out itself, so icon, amount and bar shake together. It works
    // like the warning's: "Shake" starts the clip while set and has to be cleared to stop it.
    auto* shake = hud.energyReadOut->Add<engine::Animator>();
    shake->AddBool("Shake");
    shake->AddState("Still", nullptr);
    shake->AddState("Shake", std::make_shared<engine::AnimationClip>(engine::AnimationClip::Shake(0.5f, 12, 6)));
    shake->AddTransition("Still", "Shake", {AnimatorCondition{"Shake", AnimatorCondition::Mode::If}});
    shake->AddTransition("Shake", "Still", {AnimatorCondition{"Shake", AnimatorCondition::Mode::IfNot}});
    Entity* row = UiFactory::Element(&canvas, "EnergyRow", {1, 1}, {-250, -185}, {460, 40});
    // Only one cell is built. The controller receives it as `dupObject`, and its parent row
    // carries the layout.
    engine::UiImage* cell = UiFactory::Box(row, "Cell", {0, 0.5f}, {0, 0}, {36, 36}, {0.3f, 0.85f, 1, 1});
    cell->sprite = engine::SpriteLibrary::Get("Energy");
    garage.dupObject = &cell->entity();
    row->Add<EnergyRowLayout>();
    hud.energyTip = Tip(canvas, "EnergyTip", "Need energy? Swap coins with +", {0.5f, 1}, {0, -410});

    // Both views span the window's width, so the shop strip does on a landscape window.
    hud.partsView = UiFactory::Element(&canvas, "PartsView", {0.5f, 0}, {0, 0}, {0, 1});
    hud.upgradesView = UiFactory::Element(&canvas, "UpgradesView", {0.5f, 0}, {0, 0}, {0, 1});
    for (Entity* view : {hud.partsView, hud.upgradesView}) view->Get<engine::RectTransform>()->SetAnchors({0, 0}, {1, 0});
    // The parts view is the one open at the start.
    hud.upgradesView->SetActive(false);
    garage.ActiveButtons = {hud.partsView, hud.upgradesView};
    // The parts tab calls UpgradeActiveButton and the upgrades tab BuildUpgradeActiveButton. The
    // names are easy to confuse, and exchanging them would cross the tabs.
    engine::Button* partsTab = ButtonOn(s, canvas, "PartsTab", "PARTS", {0.5f, 0}, {360, 130}, {-190, 1000},
                                        {0.25f, 0.3f, 0.45f, 1}, [controller] {
                                            if (UpgradeButtonEvent* g = controller.get()) g->UpgradeActiveButton();
                                        });
    engine::Button* upgradesTab = ButtonOn(s, canvas, "UpgradesTab", "UPGRADES", {0.5f, 0}, {360, 130}, {190, 1000},
                                           {0.25f, 0.3f, 0.45f, 1}, [controller] {
                                               if (UpgradeButtonEvent* g = controller.get()) g->BuildUpgradeActiveButton();
                                           });
    // MakeButton sets the label up itself, so its size is changed afterwards through the button's
    // child text.
    for (engine::Button* tab : {partsTab, upgradesTab}) tab->entity().GetInChildren<engine::Text>()->fontSize = 52;
    // Being a child of the tab and anchored to its top right corner, the badge stays on that
    // corner if the tab is moved or resized.
    hud.partsBadge = &UiFactory::Box(&partsTab->entity(), "Badge", {1, 1}, {-10, -10}, {36, 36},
                                     {1, 0.2f, 0.2f, 1})->entity();
    hud.partsBadge->SetActive(false);
    hud.upgradesBadge = &UiFactory::Box(&upgradesTab->entity(), "Badge", {1, 1}, {-10, -10}, {36, 36},
                                        {1, 0.2f, 0.2f, 1})->entity();
    hud.upgradesBadge->SetActive(false);
    // Narrower than the other tips because it is centred on the upgrades tab at x = 190: at 600
    // wide it ends at 490, while the default 720 would reach 550, past the 540 half-width of a
    // 1080 wide canvas.
    hud.capacityTip = Tip(canvas, "CapacityTip", "Buy more energy cells!", {0.5f, 0}, {190, 1130}, 600);

    // The loading screen is built from the scene, not under `canvas`, so hiding the garage's
    // canvas is a separate matter from showing it.
    Entity* loading = LoadingScreen::Build(s, "LoadingCanvas");
    garage._loadingCanvas = loading;
    engine::Button* play = ButtonOn(s, canvas, "PlayButton", "PLAY", {0.5f, 0}, {520, 170}, {0, 130},
                                    {0.15f, 0.65f, 0.25f, 1}, [controller] {
                                        if (UpgradeButtonEvent* g = controller.get()) g->PlayButton();
                                    });
    // With a single state and no bool, this animator is switched by enabling and disabling it. It
    // starts disabled, so the button is still until someone turns it on.
    auto* pulse = play->entity().Add<engine::Animator>();
    pulse->AddState("Pulse", std::make_shared<engine::AnimationClip>(engine::AnimationClip::Pulse(0.6f, 1, 1.1f)));
    pulse->SetEnabled(false);
    garage.playButton = &play->entity();
    // Over the car, above the drag and capacity tips' row: lower down it covered the tabs, the
    // equip row or the prices.
    garage.playTip = Tip(canvas, "PlayTip", std::string(garage_rules::PlayGateText(garage_rules::PlayGate::Go)),
                         {0.5f, 0}, {0, 1250});
    // Shares its row with the capacity tip. The play tip is 120 higher, which clears this one's
    // height of 110 by 10 units.
    garage._dragTip = Tip(canvas, "DragTip", "Pull a part up onto your car", {0.5f, 0}, {0, 1130});

    // Over the car, clear of the read-outs and the buttons it warns about.
    hud.warning = PopUp(canvas, "WarningText", std::string(UpgradeButtonEvent::kNothingFitted), {0, 380});
    // The controller and the shop get the same pop-up, this one here and the shop through
    // `hud.warning`, so a text or state set by one is seen by the other.
    garage.warningText = hud.warning;
    return hud;
}

}  // namespace game::garage
