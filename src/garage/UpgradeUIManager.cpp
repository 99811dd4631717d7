/*
 * Sells energy capacity and health steps for the coins under CollectCoin and keeps the garage's
 * labels in step. The purchase counts in Prefs are the shared state: each count is the index of
 * the next price, so raising it moves both the label and the charge to the next entry. OnFrame
 * reads everything afresh, so a purchase needs no refresh call. Coin, which each purchase raises
 * by one, is the energy that UpgradeFollowFinger spends on parts.
 */
#include "garage/UpgradeUIManager.h"

#include <string>

#include "flow/PrefsKeys.h"
#include "flow/SaturatingAdd.h"
#include "garage/UpgradeButtonEvent.h"
#include "garage/WarningPopUp.h"
#include "platform/core/Log.h"
#include "platform/services/Prefs.h"

namespace game {

using engine::Entity;
using engine::Prefs;

namespace {

// With prices {10, 20}, index 1 gives 20 and index 2 gives none; a negative stored count also
// gives none.
std::optional<int> PriceAt(const std::vector<int>& prices, int index) {
    if (index < 0 || index >= static_cast<int>(prices.size())) return std::nullopt;
    return prices[index];
}

void SetPanelShown(const engine::Ref<Entity>& e, bool shown) {
    if (Entity* entity = e.get()) entity->SetActive(shown);
}

}  // namespace

std::optional<int> UpgradeUIManager::NextEnergyCost() const {
    return PriceAt(energyCost, Prefs::GetInt(keys::BoughtEnergy));
}

std::optional<int> UpgradeUIManager::NextHealthCost() const {
    const int bought = Prefs::GetInt(keys::BoughtHealth);
    // The cap holds even if the price list is longer than kMaxHealth.
    if (bought >= kMaxHealth) return std::nullopt;
    return PriceAt(hearthCost, bought);
}

void UpgradeUIManager::OnFrame() {
    const int coins = Prefs::GetInt(keys::CollectCoin);
    const std::optional<int> energyPrice = NextEnergyCost();
    const std::optional<int> healthPrice = NextHealthCost();
    const bool healthFull = Prefs::GetInt(keys::BoughtHealth) >= kMaxHealth;
    if (engine::Text* t = buy1text.get()) t->text = energyPrice ? std::to_string(*energyPrice) : kMaxLabel;
    if (engine::Text* t = buy2text.get()) {
        // A missing price has two causes: all health steps bought reads "MAX HP", a list that
        // ended before that reads "MAX".
        t->text = healthPrice ? std::to_string(*healthPrice) : healthFull ? kMaxHealthLabel : kMaxLabel;
    }
    if (engine::Text* t = HealthText.get()) {
        // Three steps bought show 391 + 50 * 3 = 541, all seven 741. The sum is 64-bit so that a
        // huge stored count cannot overflow it.
        const int64_t health = kBaseHealth + static_cast<int64_t>(kHealthStep) * Prefs::GetInt(keys::BoughtHealth);
        t->text = std::to_string(health);
    }
    SetPanelShown(gray1, !energyPrice || coins < *energyPrice);
    SetPanelShown(gray2, !healthPrice || coins < *healthPrice);
}

void UpgradeUIManager::AddEnergy() {
    const std::optional<int> price = NextEnergyCost();
    if (!price) return;
    const int coins = Prefs::GetInt(keys::CollectCoin);
    // Coins equal to the price are enough, matching the test that shows the grey panel.
    if (coins < *price) {
        RefuseForCoins(1);
        return;
    }
    if (UpgradeButtonEvent* garage = _upgradeButtonEvent.get()) garage->AddEnergyCell();
    Prefs::SetInt(keys::Coin, SaturatingAdd(Prefs::GetInt(keys::Coin), 1));
    // The price was taken before BoughtEnergy rises below; looked up afterwards it would be that
    // of the following purchase.
    Prefs::SetInt(keys::CollectCoin, SaturatingAdd(coins, -*price));
    Prefs::SetInt(keys::BoughtEnergy, SaturatingAdd(Prefs::GetInt(keys::BoughtEnergy), 1));
    SetPanelShown(addGemUi, true);
    Prefs::SetInt(keys::startedBuy, 1);
    Prefs::Commit();
    StartRoutine(DelayWarningFalse(1));
}

void UpgradeUIManager::AddHealth() {
    const int bought = Prefs::GetInt(keys::BoughtHealth);
    engine::Log::Debug(std::to_string(bought) + "Health");
    const std::optional<int> price = NextHealthCost();
    if (!price) return;
    const int coins = Prefs::GetInt(keys::CollectCoin);
    if (coins < *price) {
        RefuseForCoins(2);
        return;
    }
    Prefs::SetInt(keys::CollectCoin, SaturatingAdd(coins, -*price));
    // A plain + 1 cannot overflow here, because a price exists only while bought is below
    // kMaxHealth.
    Prefs::SetInt(keys::BoughtHealth, bought + 1);
    Prefs::SetInt(keys::Coin, SaturatingAdd(Prefs::GetInt(keys::Coin), 1));
    SetPanelShown(addHealthUI, true);
    StartRoutine(DelayWarningFalse(2));
    Prefs::SetInt(keys::startedBuy, 1);
    Prefs::Commit();
}

// Besides the warning, this times out the purchase panel chosen by notice (1 energy, 2 health),
// which may still be up from an earlier purchase.
void UpgradeUIManager::RefuseForCoins(int notice) {
    WarningPopUp::Show(_wariningText.get(), "Not Enough Coin");
    StartRoutine(DelayWarningFalse(notice));
    StartRoutine(DelayWarningFalse(0));
}

engine::Routine UpgradeUIManager::DelayWarningFalse(int ChangeCase) {
    co_await engine::WaitSeconds(kNoticeSeconds);
    if (ChangeCase == 2) SetPanelShown(addHealthUI, false);
    else if (ChangeCase == 1) SetPanelShown(addGemUi, false);
    else if (ChangeCase == 0) SetPanelShown(_wariningText, false);
}

void UpgradeUIManager::Fields(engine::FieldVisitor& v) {
    v("buy1text", buy1text);
    v("buy2text", buy2text);
    v("HealthText", HealthText);
    v("energyCost", energyCost);
    v("hearthCost", hearthCost);
    v("_wariningText", _wariningText);
    v("addGemUi", addGemUi);
    v("addHealthUI", addHealthUI);
    v("gray1", gray1);
    v("gray2", gray2);
    v("_upgradeButtonEvent", _upgradeButtonEvent);
}

}  // namespace game
