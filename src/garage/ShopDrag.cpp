#include "garage/ShopDrag.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "flow/PrefsKeys.h"
#include "garage/BuyButton.h"
#include "garage/CheckDistance.h"
#include "garage/PartRenderers.h"
#include "garage/UpgradeButtonEvent.h"
#include "garage/UpgradeFollowFinger.h"
#include "platform/core/Log.h"
#include "platform/render/Outline.h"
#include "platform/services/Prefs.h"

namespace game {

using engine::Entity;
using engine::Prefs;

namespace {

Entity* At(const std::vector<engine::Ref<Entity>>& list, long index) {
    return index >= 0 && index < static_cast<long>(list.size()) ? list[index].get() : nullptr;
}

using DragSet = std::vector<engine::Ref<Entity>> UpgradeButtonEvent::*;
using Point = engine::Ref<Entity> UpgradeButtonEvent::*;
// How the installed part of a kind is hidden beyond its own renderer.
enum class HideRule { Front, Wheel, Plain };
// A renderer switched on at drag start: drag set entry, and its child (-1: the entry itself).
struct RendererOn {
    int entry;
    int child;
};

}  // namespace

struct ShopDrag::Member {
    int shopIndex;
    std::string_view kindKey;
    DragSet dragSet;
    DragSet installed;
    HideRule hide;
    Point spawn;
    engine::Vector3 scale;
    // Entry whose placement script is switched on (1 for the level-2 side armour).
    int scriptEntry;
    std::vector<RendererOn> renderers;
};

const ShopDrag::Member& ShopDrag::MemberAt(int shopIndex) {
    using U = UpgradeButtonEvent;
    const engine::Vector3 k52(52);
    static const std::array<Member, U::kShopItems> kMembers = {{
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
    return kMembers[static_cast<size_t>(shopIndex)];
}

void ShopDrag::Start(UpgradeButtonEvent& garage, int shopIndex) {
    if (shopIndex < 0 || shopIndex >= UpgradeButtonEvent::kShopItems) return;
    const Member& member = MemberAt(shopIndex);
    Entity* button = At(garage.buttons, member.shopIndex);
    auto* buy = button ? button->Get<BuyButton>() : nullptr;
    if (!buy || buy->locked || !garage.checkPress) return;
    const std::vector<engine::Ref<Entity>>& set = garage.*member.dragSet;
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
    if (level > 0) HideInstalled(garage, member, level);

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
    if (Entity* spawn = (garage.*member.spawn).get()) part->transform().SetPosition(spawn->transform().position());
    // Out under the finger at once, not for a frame at the spawn point.
    follow->FollowFinger();
    garage.checkPress = false;
}

// The installed part stays active: the garage car switches its renderers on again once the
// drag gate has reopened and the level key still names it.
void ShopDrag::HideInstalled(UpgradeButtonEvent& garage, const Member& member, int level) {
    Entity* installed = At(garage.*member.installed, static_cast<long>(level) - 1);
    if (!installed) return;
    PartRenderers::Set(installed, false);
    if (member.hide == HideRule::Front && PartRenderers::HasChildren(installed)) PartRenderers::SetChild(installed, 0, false);
    if (member.hide == HideRule::Wheel) PartRenderers::SetChild(installed, 0, false);
}

}  // namespace game
