#include "garage/UpgradeButtonEvent.h"

#include <algorithm>
#include <string>

#include "flow/PrefsKeys.h"
#include "flow/SaturatingAdd.h"
#include "garage/BuyButton.h"
#include "garage/CheckDistance.h"
#include "garage/PartRenderers.h"
#include "garage/UpgradeFollowFinger.h"
#include "garage/WarningPopUp.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Outline.h"
#include "platform/services/Prefs.h"

namespace game {

using engine::Entity;
using engine::Prefs;

namespace {

Entity* At(const std::vector<engine::Ref<Entity>>& list, long index) {
    return index >= 0 && index < static_cast<long>(list.size()) ? list[index].get() : nullptr;
}

}  // namespace

const std::array<UpgradeButtonEvent::Member, UpgradeButtonEvent::kShopItems>& UpgradeButtonEvent::Members() {
    using U = UpgradeButtonEvent;
    const engine::Vector3 k52(52);
    static const std::array<Member, kShopItems> kMembers = {{
        {0, keys::FrontArmor, &U::frontArmor, &U::realSaws, HideRule::Front, &U::frontStartPos, k52, 0,
         {{2, -1}, {1, -1}}},
        {1, keys::SideShield, &U::sideShield, &U::realSideArmor, HideRule::Plain, &U::fixedStartPoint, k52, 0,
         {{2, -1}, {1, -1}}},
        {2, keys::Gun, &U::gun, &U::realGuns, HideRule::Plain, &U::gunStartPoint, k52, 0, {{2, -1}, {1, -1}}},
        {3, keys::WheelShield, &U::wheel, &U::realWheels, HideRule::Wheel, &U::dragWheelPoint, k52, 0,
         {{2, -1}, {1, 0}, {2, 0}, {1, -1}}},
        {4, keys::FrontArmor, &U::frontArmorV2, &U::realSaws, HideRule::Front, &U::frontStartPos, k52, 0,
         {{1, 0}, {2, 0}, {2, -1}, {1, -1}}},
        {5, keys::SideShield, &U::sideShieldV2, &U::realSideArmor, HideRule::Plain, &U::fixedStartPoint, k52, 1,
         {{2, -1}, {1, -1}}},
        {6, keys::WheelShield, &U::wheelV2, &U::realWheels, HideRule::Wheel, &U::dragWheelPoint, k52, 0,
         {{0, 0}, {2, 0}, {2, -1}, {1, -1}}},
        {7, keys::Gun, &U::gunV2, &U::realGuns, HideRule::Plain, &U::gunStartPoint, k52, 0, {{2, -1}, {1, -1}}},
        {8, keys::FrontArmor, &U::frontArmorV3, &U::realSaws, HideRule::Front, &U::frontStartPos,
         {77.5f, 100, 100}, 0, {{1, 0}, {2, 0}, {2, -1}, {1, -1}}},
    }};
    return kMembers;
}

void UpgradeButtonEvent::OnStart() {
    if (Entity* parent = buttonParent.get()) {
        for (int i = 0; i < parent->childCount(); ++i) buttons.emplace_back(parent->child(i));
    }
    if (Prefs::GetInt(keys::startedBuy) == 0) {
        if (Entity* tip = _dragTip.get()) tip->SetActive(true);
        Prefs::SetInt(keys::Coin, startedGemValue);
        Prefs::SetInt(keys::CollectCoin, 0);
    }
    const int copies = std::clamp(EnergyCapacity() - 1, 0, kMaxEnergyCells - 1);
    for (int i = 0; i < copies; ++i) AddEnergyCell();
}

void UpgradeButtonEvent::OnFrame() {
    if (Prefs::GetInt(keys::FrontArmor) > 0 || Prefs::GetInt(keys::Saw) > 0) {
        if (auto* pulse = playButton ? playButton->Get<engine::Animator>() : nullptr) pulse->SetEnabled(true);
        if (Prefs::GetInt(keys::PlayTip) == 0) {
            Prefs::SetInt(keys::PlayTip, 1);
            if (Entity* tip = playTip.get()) tip->SetActive(true);
        }
    }
    if (Prefs::GetInt(keys::startedBuy) > 0) {
        if (Entity* tip = _dragTip.get()) tip->SetActive(false);
    }
    const int energy = Prefs::GetInt(keys::Coin);
    if (Entity* tip = _addGemTip.get()) tip->SetActive(SwapWouldHelp(energy));
    const int capacity = EnergyCapacity();
    if (engine::Text* coins = _collectCoinText.get()) coins->text = std::to_string(Prefs::GetInt(keys::CollectCoin));
    if (engine::Text* text = _coinText.get()) text->text = std::to_string(energy) + "/" + std::to_string(capacity);
    if (engine::UiImage* bar = _fillEnergy.get()) {
        // A capacity of 0 or below only comes from an edited save; show a full or empty bar
        // instead of dividing by it.
        bar->fillAmount = capacity > 0 ? static_cast<float>(energy) / static_cast<float>(capacity) : energy > 0 ? 1.0f : 0.0f;
    }
}

void UpgradeButtonEvent::OnPointerUp(engine::PointerEvent&) {
    if (engine::ScrollView* scroll = _scrollRect.get()) scroll->SetEnabled(true);
}

void UpgradeButtonEvent::PlayButton() {
    if (Entity* tip = playTip.get()) tip->SetActive(false);
    const bool anyPart = Prefs::GetInt(keys::FrontArmor) > 0 || Prefs::GetInt(keys::Saw) > 0 ||
                         Prefs::GetInt(keys::Gun) > 0;
    if (!anyPart) {
        // The pop-up is shared with the upgrades' warnings, so its last text may be anything.
        WarningPopUp::Show(warningText.get(), kNothingFitted);
    } else {
        const bool saw = Prefs::GetInt(keys::Saw) > 0;
        const bool con = Prefs::GetInt(keys::Con) > 0;
        if (saw == con) {
            if (Entity* loading = _loadingCanvas.get()) loading->SetActive(true);
            return;
        }
        WarningPopUp::Show(warningText.get(), saw ? "Buy a connecter first" : "Buy a saw first");
    }
    StartRoutine(DelayWarningFalse());
}

engine::Routine UpgradeButtonEvent::DelayWarningFalse() {
    co_await engine::WaitSeconds(kWarningSeconds);
    WarningPopUp::SetScale(warningText.get(), false);
    if (Entity* popUp = warningText.get()) popUp->SetActive(false);
}

void UpgradeButtonEvent::ShowView(size_t shown) {
    for (size_t i = 0; i < 2; ++i) {
        if (Entity* view = At(ActiveButtons, static_cast<long>(i))) view->SetActive(i == shown);
    }
}

void UpgradeButtonEvent::UpgradeActiveButton() { ShowView(0); }
void UpgradeButtonEvent::BuildUpgradeActiveButton() { ShowView(1); }

void UpgradeButtonEvent::AddGem() {
    const int coins = Prefs::GetInt(keys::CollectCoin);
    if (coins < kCoinsPerEnergy) return;
    if (Entity* tip = _addGemTip.get()) tip->SetActive(false);
    Prefs::SetInt(keys::Coin, SaturatingAdd(Prefs::GetInt(keys::Coin), 1));
    Prefs::SetInt(keys::CollectCoin, coins - kCoinsPerEnergy);
    Prefs::Commit();
}

bool UpgradeButtonEvent::SwapWouldHelp(int energy) const {
    if (Prefs::GetInt(keys::CollectCoin) < kCoinsPerEnergy) return false;
    bool forSale = false;
    int64_t cheapest = 0;
    for (const engine::Ref<Entity>& button : buttons) {
        const auto* buy = button ? button->Get<BuyButton>() : nullptr;
        const UpgradeFollowFinger* part = buy ? buy->_upgradeFollowFinger.get() : nullptr;
        if (!part || buy->locked || Prefs::GetInt(buy->targetname) == part->_weaponLevel) continue;
        const int64_t need = static_cast<int64_t>(part->price) - Prefs::GetInt(part->_activePrice);
        cheapest = forSale ? std::min(cheapest, need) : need;
        forSale = true;
    }
    return forSale && energy < cheapest;
}

int UpgradeButtonEvent::EnergyCapacity() const {
    return SaturatingAdd(startedGemValue, Prefs::GetInt(keys::BoughtEnergy));
}

void UpgradeButtonEvent::AddEnergyCell() {
    Entity* cell = dupObject.get();
    if (!cell) return;
    Entity* row = cell->parent();
    if (row && row->childCount() >= kMaxEnergyCells) return;
    engine::Instantiate(*cell, row);
}

void UpgradeButtonEvent::DragDamagedFrontArmor() { StartDrag(Members()[0]); }
void UpgradeButtonEvent::DragSideArmor() { StartDrag(Members()[1]); }
void UpgradeButtonEvent::DragGun() { StartDrag(Members()[2]); }
void UpgradeButtonEvent::DragDamagedWheelShield() { StartDrag(Members()[3]); }
void UpgradeButtonEvent::DragDamagedFrontArmorV2() { StartDrag(Members()[4]); }
void UpgradeButtonEvent::DragSideArmorV2() { StartDrag(Members()[5]); }
void UpgradeButtonEvent::DragDamagedWheelShieldV2() { StartDrag(Members()[6]); }
void UpgradeButtonEvent::DragGunV2() { StartDrag(Members()[7]); }
void UpgradeButtonEvent::DragDamagedFrontArmorV3() { StartDrag(Members()[8]); }

void UpgradeButtonEvent::Drag(int funcIndex) {
    if (funcIndex >= 1 && funcIndex <= kShopItems) StartDrag(Members()[funcIndex - 1]);
}

void UpgradeButtonEvent::StartDrag(const Member& member) {
    Entity* button = At(buttons, member.shopIndex);
    auto* buy = button ? button->Get<BuyButton>() : nullptr;
    if (!buy || buy->locked || !checkPress) return;
    const std::vector<engine::Ref<Entity>>& set = this->*member.dragSet;
    Entity* part = At(set, 0);
    auto* follow = part ? part->Get<UpgradeFollowFinger>() : nullptr;
    Entity* outlined = At(set, 1);
    Entity* marker = At(set, 2);
    Entity* probe = At(set, 3);
    if (!follow || !outlined || !marker || !probe) {
        engine::Log::Error("UpgradeButtonEvent: the drag set of shop item " + std::to_string(member.shopIndex) +
                           " is incomplete");
        return;
    }
    const int level = Prefs::GetInt(member.kindKey);
    if (level == follow->_weaponLevel) return;
    Entity* scriptHolder = At(set, member.scriptEntry);
    if (auto* armed = scriptHolder ? scriptHolder->Get<UpgradeFollowFinger>() : nullptr) armed->SetEnabled(true);
    if (level > 0) HideInstalled(member, level);

    part->SetActive(true);
    // A placement switches the part's own renderer off and nothing else brings it back; without
    // this a part placed once, replaced and pulled again would be dragged invisibly.
    PartRenderers::Set(part, true);
    follow->_buttonPressed = true;
    if (Entity* child = follow->_correctChildobject.get()) child->SetActive(true);
    follow->_possibleCoin = true;
    probe->SetActive(true);
    if (auto* check = probe->Get<CheckDistance>()) check->SetEnabled(true);
    marker->SetActive(true);
    outlined->SetActive(true);
    for (const RendererOn& on : member.renderers) {
        Entity* entry = At(set, on.entry);
        if (on.child < 0) PartRenderers::Set(entry, true);
        else PartRenderers::SetChild(entry, on.child, true);
    }
    if (auto* outline = outlined->Get<engine::Outline>()) outline->SetEnabled(true);
    part->transform().SetLocalScale(member.scale);
    if (Entity* spawn = (this->*member.spawn).get()) part->transform().SetPosition(spawn->transform().position());
    // Out under the finger at once, not for a frame at the spawn point.
    follow->FollowFinger();
    checkPress = false;
}

// The installed part stays active: the garage car switches its renderers on again once the
// drag gate has reopened and the level key still names it.
void UpgradeButtonEvent::HideInstalled(const Member& member, int level) {
    Entity* installed = At(this->*member.installed, static_cast<long>(level) - 1);
    if (!installed) return;
    PartRenderers::Set(installed, false);
    if (member.hide == HideRule::Front && PartRenderers::HasChildren(installed)) PartRenderers::SetChild(installed, 0, false);
    if (member.hide == HideRule::Wheel) PartRenderers::SetChild(installed, 0, false);
}

void UpgradeButtonEvent::Fields(engine::FieldVisitor& v) {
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
