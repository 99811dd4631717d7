/*
 * Fills the upgrades view with an energy card and a health card and connects them to an
 * UpgradeUIManager placed on the canvas. A card's Buy button calls the manager, and the manager
 * holds pointers to the card's texts, grey cover and notice. Both views then get an ActiveEvenet
 * that shares the badges, the capacity tip and the manager. GarageHud::Build has to run first, as
 * `hud` supplies the views and widgets used here.
 */
#include "scenes/garage/GaragePurchases.h"

#include <string>

#include "garage/ActiveEvenet.h"
#include "garage/UpgradeButtonEvent.h"
#include "garage/UpgradeUIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "scenes/UiFactory.h"
#include "scenes/garage/ShopCatalogue.h"
#include "scenes/results/ResultsWidgets.h"

namespace game::garage {

using engine::Entity;
using engine::Ref;

namespace {

// The pieces of a card that Build passes on or fills in after the card is made. The rest of the
// card is fixed once built.
struct Offer {
    engine::Text* price = nullptr;
    engine::Text* value = nullptr;
    Entity* gray = nullptr;
    Entity* notice = nullptr;
};

// `x` is the card's offset from the middle of the view. Cards are 460 wide, so offsets of -250 and
// 250 leave a gap of 40 between them. Price and value start empty and must be filled by the caller
// or the manager.
Offer BuildOffer(engine::Scene& s, Entity& view, const char* name, const char* title, const char* icon, float x,
                 std::function<void()> buy) {
    Offer offer;
    Entity* panel = UiFactory::Element(&view, name, {0.5f, 0}, {x, 600}, {460, 560});
    auto* back = panel->Add<engine::UiImage>();
    back->sprite = engine::SpriteLibrary::Get("Panel");
    back->type = engine::ImageType::Sliced;
    back->color = {0.12f, 0.14f, 0.22f, 0.95f};
    UiFactory::Label(panel, "Title", title, 52, {0.5f, 1}, {0, -60}, {440, 80});
    UiFactory::Box(panel, "Icon", {0.5f, 0.5f}, {0, 60}, {170, 170}, {1, 1, 1, 1})->sprite = engine::SpriteLibrary::Get(icon);
    offer.value = UiFactory::Label(panel, "Value", "", 44, {0.5f, 0.5f}, {0, -60}, {440, 60}, {0.8f, 0.9f, 1, 1});
    // The button's own label stays empty because a coin icon and a separate price text take its
    // place.
    engine::Button* button = results::ResultsWidgets::MakeButton(s, *panel, "Buy", "", {0.5f, 0}, {360, 120}, std::move(buy));
    button->entity().Get<engine::RectTransform>()->anchoredPosition = {0, 90};
    UiFactory::Box(&button->entity(), "CoinIcon", {0, 0.5f}, {60, 0}, {70, 70}, {1, 1, 1, 1})->sprite =
        engine::SpriteLibrary::Get("Coin");
    offer.price = UiFactory::Label(&button->entity(), "Price", "", 56, {0.5f, 0.5f}, {30, 0}, {240, 100});
    // As large as the panel and added after its contents, so it covers the Buy button too. Unlike
    // the notice, it is not hidden here.
    offer.gray = &UiFactory::Box(panel, "Gray", {0.5f, 0.5f}, {0, 0}, {460, 560}, {0.05f, 0.05f, 0.05f, 0.6f})->entity();
    offer.notice = &UiFactory::Box(panel, "Bought", {0.5f, 1}, {0, 40}, {300, 70}, {0.15f, 0.65f, 0.25f, 1})->entity();
    UiFactory::Label(offer.notice, "Text", "+1", 50, {0.5f, 0.5f}, {0, 0}, {300, 70});
    offer.notice->SetActive(false);
    return offer;
}

}  // namespace

void GaragePurchases::Build(engine::Scene& s, Entity& canvas, const GarageHudParts& hud, UpgradeButtonEvent& garage) {
    auto* shop = canvas.Add<UpgradeUIManager>();
    // Both Buy callbacks copy this Ref and check it, so a click does nothing once the manager is
    // gone.
    Ref<UpgradeUIManager> ref = shop;
    const Offer energy = BuildOffer(s, *hud.upgradesView, "EnergyOffer", "ENERGY CELL", "Energy", -250, [ref] {
        if (UpgradeUIManager* m = ref.get()) m->AddEnergy();
    });
    const Offer health = BuildOffer(s, *hud.upgradesView, "HealthOffer", "HEALTH", "Heart", 250, [ref] {
        if (UpgradeUIManager* m = ref.get()) m->AddHealth();
    });
    // Fixed text, as energy's value is not handed to the manager. Health's is, through
    // `HealthText`, and so is left empty here.
    energy.value->text = "+1 capacity";
    // In the manager's numbered fields 1 is energy and 2 is health. `gray1` and `gray2` below must
    // keep the same order, or a card would show the other's state.
    shop->buy1text = energy.price;
    shop->buy2text = health.price;
    shop->HealthText = health.value;
    // The prices are copied, so the manager works on lists of its own.
    shop->energyCost.assign(ShopCatalogue::kEnergyCost.begin(), ShopCatalogue::kEnergyCost.end());
    shop->hearthCost.assign(ShopCatalogue::kHealthCost.begin(), ShopCatalogue::kHealthCost.end());
    shop->_wariningText = hud.warning;
    shop->addGemUi = energy.notice;
    shop->addHealthUI = health.notice;
    shop->gray1 = energy.gray;
    shop->gray2 = health.gray;
    shop->_upgradeButtonEvent = &garage;

    // The parts view raises the upgrades tab's badge; the upgrades view points at the offer.
    auto* parts = hud.partsView->Add<ActiveEvenet>();
    parts->build = true;
    parts->notf = hud.partsBadge;
    parts->notf2 = hud.upgradesBadge;
    parts->upTip = hud.capacityTip;
    parts->_upgradeIManager = shop;
    auto* upgrades = hud.upgradesView->Add<ActiveEvenet>();
    upgrades->notf = hud.upgradesBadge;
    // Both badge fields point at the upgrades badge here, whereas the parts view has the parts
    // badge in `notf`. From this view the parts badge is therefore out of reach.
    upgrades->notf2 = hud.upgradesBadge;
    upgrades->upTip = hud.capacityTip;
    upgrades->_upgradeIManager = shop;
}

}  // namespace game::garage
