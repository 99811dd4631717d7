/*
 * Holds the garage's state in saved preferences rather than in members: the buttons write the
 * keys, and OnFrame reads them again and refreshes the texts, the energy bar and the tips, so a
 * change shows without any notification. Gate serves both the play tip's text and PlayButton,
 * which keeps the tip and the pop-up in agreement. Drags go to ShopDrag, which looks items up in
 * the button list that OnStart fills, so OnStart must come before any drag. checkPress is shared
 * with ShopDrag, which closes it when a drag starts.
 */
#include "garage/UpgradeButtonEvent.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "flow/PrefsKeys.h"
#include "flow/SaturatingAdd.h"
#include "garage/BuyButton.h"
#include "garage/GarageRules.h"
#include "garage/ShopDrag.h"
#include "garage/UpgradeFollowFinger.h"
#include "garage/WarningPopUp.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/services/Prefs.h"

namespace game {

using engine::Entity;
using engine::Prefs;

void UpgradeButtonEvent::OnStart() {
    if (Entity* parent = buttonParent.get()) {
        // The order of the children matters: ShopDrag takes the shop index as the position in this
        // list. Children are appended, so entries already present would come first and shift the
        // indexes.
        for (int i = 0; i < parent->childCount(); ++i) buttons.emplace_back(parent->child(i));
    }
    // As long as startedBuy is 0, each start of the garage puts energy back to startedGemValue and
    // coins to 0. Nothing here sets that key.
    if (Prefs::GetInt(keys::startedBuy) == 0) {
        if (Entity* tip = _dragTip.get()) tip->SetActive(true);
        Prefs::SetInt(keys::Coin, startedGemValue);
        Prefs::SetInt(keys::CollectCoin, 0);
    }
    const int copies = garage_rules::EnergyCellCopies(EnergyCapacity());
    for (int i = 0; i < copies; ++i) AddEnergyCell();
}

void UpgradeButtonEvent::OnFrame() {
    if (Prefs::GetInt(keys::FrontArmor) > 0 || Prefs::GetInt(keys::Saw) > 0) {
        if (auto* pulse = playButton ? playButton->Get<engine::Animator>() : nullptr) pulse->SetEnabled(true);
        // The saved flag makes this a one-time tip: it is set in the frame the tip is first shown,
        // and later visits find it at 1.
        if (Prefs::GetInt(keys::PlayTip) == 0) {
            Prefs::SetInt(keys::PlayTip, 1);
            if (Entity* tip = playTip.get()) tip->SetActive(true);
        }
    }
    Entity* shownPlayTip = playTip.get();
    // From here on a null pointer stands for both an absent tip and a hidden one, so the two
    // checks below need no test of their own.
    if (shownPlayTip && !shownPlayTip->activeSelf()) shownPlayTip = nullptr;
    // The play tip takes the drag tip's place over the car once a part is on it.
    if (Prefs::GetInt(keys::startedBuy) > 0 || shownPlayTip) {
        if (Entity* tip = _dragTip.get()) tip->SetActive(false);
    }
    // It says what PLAY will do: a car that PLAY would turn away is not "ready".
    if (engine::Text* label = shownPlayTip ? shownPlayTip->GetInChildren<engine::Text>() : nullptr) {
        const std::string_view says = garage_rules::PlayGateText(Gate());
        // Compared first, so the label is written only in a frame where the verdict has changed.
        if (label->text != says) label->text = says;
    }
    const int energy = Prefs::GetInt(keys::Coin);
    if (Entity* tip = _addGemTip.get()) tip->SetActive(SwapWouldHelp(energy));
    const int capacity = EnergyCapacity();
    if (engine::Text* coins = _collectCoinText.get()) coins->text = std::to_string(Prefs::GetInt(keys::CollectCoin));
    // With 3 energy and a capacity of 5 this reads "3/5".
    if (engine::Text* text = _coinText.get()) text->text = std::to_string(energy) + "/" + std::to_string(capacity);
    if (engine::UiImage* bar = _fillEnergy.get()) bar->fillAmount = garage_rules::EnergyFill(energy, capacity);
}

void UpgradeButtonEvent::OnPointerUp(engine::PointerEvent&) {
    // When this refers to the same view as ScrollEvent, releasing the pointer undoes the switching
    // off that leaving the strip caused.
    if (engine::ScrollView* scroll = _scrollRect.get()) scroll->SetEnabled(true);
}

void UpgradeButtonEvent::PlayButton() {
    // Hidden even if the press is then turned away. Once OnFrame has shown the tip, PlayTip is 1,
    // so it does not come back.
    if (Entity* tip = playTip.get()) tip->SetActive(false);
    const garage_rules::PlayGate gate = Gate();
    if (gate == garage_rules::PlayGate::Go) {
        if (Entity* loading = _loadingCanvas.get()) loading->SetActive(true);
        return;
    }
    // The pop-up is shared with the upgrades' warnings, so its last text may be anything.
    WarningPopUp::Show(warningText.get(), garage_rules::PlayGateText(gate));
    StartRoutine(DelayWarningFalse());
}

garage_rules::PlayGate UpgradeButtonEvent::Gate() const {
    return garage_rules::CheckPlay(Prefs::GetInt(keys::FrontArmor), Prefs::GetInt(keys::Saw), Prefs::GetInt(keys::Gun),
                                   Prefs::GetInt(keys::Con));
}

engine::Routine UpgradeButtonEvent::DelayWarningFalse() {
    co_await engine::WaitSeconds(kWarningSeconds);
    WarningPopUp::SetScale(warningText.get(), false);
    if (Entity* popUp = warningText.get()) popUp->SetActive(false);
}

void UpgradeButtonEvent::ShowView(size_t shown) {
    // Touches the first two entries at most: ShowView(1) switches entry 0 off and entry 1 on, and
    // a shorter list is handled as far as it goes.
    for (size_t i = 0; i < 2 && i < ActiveButtons.size(); ++i) {
        if (Entity* view = ActiveButtons[i].get()) view->SetActive(i == shown);
    }
}

void UpgradeButtonEvent::UpgradeActiveButton() { ShowView(0); }
void UpgradeButtonEvent::BuildUpgradeActiveButton() { ShowView(1); }

void UpgradeButtonEvent::AddGem() {
    const int coins = Prefs::GetInt(keys::CollectCoin);
    // One press makes one swap: 250 coins become 150 and 1 energy, and with 99 nothing changes.
    if (coins < kCoinsPerEnergy) return;
    // Hides the tip straight away; OnFrame decides afresh and shows it again if another swap would
    // still help.
    if (Entity* tip = _addGemTip.get()) tip->SetActive(false);
    Prefs::SetInt(keys::Coin, SaturatingAdd(Prefs::GetInt(keys::Coin), 1));
    Prefs::SetInt(keys::CollectCoin, coins - kCoinsPerEnergy);
    // Comes after both writes, so this commit carries the added energy together with the lowered
    // coin count.
    Prefs::Commit();
}

bool UpgradeButtonEvent::SwapWouldHelp(int energy) const {
    // Stays empty when no item qualifies, which the rule can tell apart from an item that needs 0
    // more.
    std::optional<int64_t> cheapest;
    for (const engine::Ref<Entity>& button : buttons) {
        const auto* buy = button ? button->Get<BuyButton>() : nullptr;
        const UpgradeFollowFinger* part = buy ? buy->_upgradeFollowFinger.get() : nullptr;
        // Leaves out what could not be bought anyway: buttons without a part, locked items, and a
        // part whose level is the one already saved for its kind.
        if (!part || buy->locked || Prefs::GetInt(buy->targetname) == part->_weaponLevel) continue;
        // The amount saved under the part's own key counts towards its price: price 8 with 3 saved
        // needs 5, and beside an item needing 2 the cheapest is 2. The subtraction is done in 64
        // bits so that it cannot overflow an int.
        const int64_t need = static_cast<int64_t>(part->price) - Prefs::GetInt(part->_activePrice);
        cheapest = cheapest ? std::min(*cheapest, need) : need;
    }
    return garage_rules::SwapWouldHelp(Prefs::GetInt(keys::CollectCoin), energy, cheapest);
}

int UpgradeButtonEvent::EnergyCapacity() const {
    // A startedGemValue of 5 with 2 bought gives 7.
    return SaturatingAdd(startedGemValue, Prefs::GetInt(keys::BoughtEnergy));
}

void UpgradeButtonEvent::AddEnergyCell() {
    Entity* cell = dupObject.get();
    if (!cell) return;
    Entity* row = cell->parent();
    // The count includes dupObject itself, so the limit is on the whole row and not on the copies.
    // OnStart's loop may therefore ask for more cells than fit; the surplus calls do nothing.
    if (row && row->childCount() >= kMaxEnergyCells) return;
    engine::Instantiate(*cell, row);
}

// The numbers in these nine members index both ShopDrag's member table and the button list, so
// reordering the shop means changing all three together.
void UpgradeButtonEvent::DragDamagedFrontArmor() { ShopDrag::Start(*this, 0); }
void UpgradeButtonEvent::DragSideArmor() { ShopDrag::Start(*this, 1); }
void UpgradeButtonEvent::DragGun() { ShopDrag::Start(*this, 2); }
void UpgradeButtonEvent::DragDamagedWheelShield() { ShopDrag::Start(*this, 3); }
void UpgradeButtonEvent::DragDamagedFrontArmorV2() { ShopDrag::Start(*this, 4); }
void UpgradeButtonEvent::DragSideArmorV2() { ShopDrag::Start(*this, 5); }
void UpgradeButtonEvent::DragDamagedWheelShieldV2() { ShopDrag::Start(*this, 6); }
void UpgradeButtonEvent::DragGunV2() { ShopDrag::Start(*this, 7); }
void UpgradeButtonEvent::DragDamagedFrontArmorV3() { ShopDrag::Start(*this, 8); }

void UpgradeButtonEvent::Drag(int funcIndex) {
    // Turns the 1-based number into the 0-based shop index, so 9 starts item 8. Checking before
    // subtracting keeps the lowest int from overflowing.
    if (funcIndex >= 1 && funcIndex <= kShopItems) ShopDrag::Start(*this, funcIndex - 1);
}

void UpgradeButtonEvent::Fields(engine::FieldVisitor& v) {
    // The visitor gets these strings, not the member names, so renaming a member leaves its
    // visited name unchanged unless the string is edited too.
    v("ActiveButtons", ActiveButtons);
    v("frontArmor", frontArmor);
    v("frontArmorV2", frontArmorV2);
    v("frontArmorV3", frontArmorV3);
    v("wheel", wheel);
    v("wheelV2", wheelV2);
    v("gun", gun);
    v("gunV2", gunV2);
    v("sideShield", sideShield);
    v("sideShieldV2", sideShieldV2);
    v("realSaws", realSaws);
    v("realWheels", realWheels);
    v("realGuns", realGuns);
    v("realSideArmor", realSideArmor);
    v("buttons", buttons);
    v("buttonParent", buttonParent);
    v("warningText", warningText);
    v("_collectCoinText", _collectCoinText);
    v("_dragTip", _dragTip);
    v("_addGemTip", _addGemTip);
    v("checkPress", checkPress);
    v("frontStartPos", frontStartPos);
    v("_coinText", _coinText);
    v("_fillEnergy", _fillEnergy);
    v("startedGemValue", startedGemValue);
    v("fixedStartPoint", fixedStartPoint);
    v("gunStartPoint", gunStartPoint);
    v("dragWheelPoint", dragWheelPoint);
    v("dupObject", dupObject);
    v("_loadingCanvas", _loadingCanvas);
    v("playButton", playButton);
    v("playTip", playTip);
    v("_scrollRect", _scrollRect);
}

}  // namespace game
