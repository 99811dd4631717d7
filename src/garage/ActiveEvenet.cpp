/*
 * Shows and hides garage hints as the script starts, runs, activates and deactivates. With build
 * set, notf2 and upTip depend on the shop's next energy cost; without it, upTip follows the saved
 * coins every frame. ActiveObjects follow the activation in both cases.
 */
#include "garage/ActiveEvenet.h"

#include "flow/PrefsKeys.h"
#include "garage/UpgradeUIManager.h"
#include "platform/services/Prefs.h"

namespace game {

using engine::Entity;
using engine::Prefs;

namespace {

void SetShown(const engine::Ref<Entity>& e, bool shown) {
    if (Entity* entity = e.get()) entity->SetActive(shown);
}

}  // namespace

bool ActiveEvenet::Affordable() const {
    const UpgradeUIManager* shop = _upgradeIManager.get();
    // A missing shop and a shop with no next cost both leave price empty, which counts as not
    // affordable.
    const std::optional<int> price = shop ? shop->NextEnergyCost() : std::nullopt;
    return price && Prefs::GetInt(keys::CollectCoin) >= *price;
}

bool ActiveEvenet::FirstCapacityWithin(int coins) {
    // A missing key reads as 0, so a new player counts as having bought none.
    return Prefs::GetInt(keys::BoughtEnergy) <= 0 && Prefs::GetInt(keys::CollectCoin) >= coins;
}

void ActiveEvenet::OnStart() {
    if (build && Affordable()) SetShown(notf2, true);
}

void ActiveEvenet::OnFrame() {
    if (!build) SetShown(upTip, FirstCapacityWithin(kTipCoins));
}

void ActiveEvenet::OnActivate() {
    if (build) {
        if (Affordable()) {
            SetShown(notf2, true);
            if (FirstCapacityWithin(kTipCoinsOnOpen)) SetShown(upTip, true);
        }
    } else {
        SetShown(upTip, FirstCapacityWithin(kTipCoinsOnOpen));
    }
    for (const engine::Ref<Entity>& e : ActiveObjects) SetShown(e, true);
    SetShown(notf, false);
}

void ActiveEvenet::OnDeactivate() {
    if (build) SetShown(upTip, false);
    for (const engine::Ref<Entity>& e : ActiveObjects) SetShown(e, false);
}

}  // namespace game
