#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace game {

// The garage's controller: keeps the energy ("Coin" of capacity startedGemValue +
// "BoughtEnergy") and coin ("CollectCoin") read-outs current, builds the energy row, turns 100
// coins into 1 energy, switches between the two views, gates Play on the saw-and-connector
// rule, shows the swap tip while swapping coins would buy a part, and runs the nine drag
// members that bring a shop item to life at its spawn point.
// checkPress is the drag gate: true while no item is moving.
class UpgradeButtonEvent : public engine::Script, public engine::PointerHandler {
public:
    static constexpr int kShopItems = 9;
    static constexpr int kCoinsPerEnergy = 100;
    static constexpr float kWarningSeconds = 1.2f;
    static constexpr std::string_view kNothingFitted = "Fit a saw or a gun first";
    // More cells than this are not drawn: a hand-edited "BoughtEnergy" must not make the row
    // allocate without bound.
    static constexpr int kMaxEnergyCells = 60;

    std::vector<engine::Ref<engine::Entity>> ActiveButtons;
    // Drag sets of four entries: the dragged part, the outlined marker, a second marker and
    // the distance probe.
    std::vector<engine::Ref<engine::Entity>> frontArmor;
    std::vector<engine::Ref<engine::Entity>> frontArmorV2;
    std::vector<engine::Ref<engine::Entity>> frontArmorV3;
    std::vector<engine::Ref<engine::Entity>> wheel;
    std::vector<engine::Ref<engine::Entity>> wheelV2;
    std::vector<engine::Ref<engine::Entity>> gun;
    std::vector<engine::Ref<engine::Entity>> gunV2;
    std::vector<engine::Ref<engine::Entity>> sideShield;
    std::vector<engine::Ref<engine::Entity>> sideShieldV2;
    // Installed parts on the displayed car, entry n-1 for level n.
    std::vector<engine::Ref<engine::Entity>> realSaws;
    std::vector<engine::Ref<engine::Entity>> realWheels;
    std::vector<engine::Ref<engine::Entity>> realGuns;
    std::vector<engine::Ref<engine::Entity>> realSideArmor;
    // Filled before the first frame from buttonParent's children.
    std::vector<engine::Ref<engine::Entity>> buttons;
    engine::Ref<engine::Entity> buttonParent;
    engine::Ref<engine::Entity> warningText;
    engine::Ref<engine::Text> _collectCoinText;
    engine::Ref<engine::Entity> _dragTip;
    engine::Ref<engine::Entity> _addGemTip;
    bool checkPress = true;
    engine::Ref<engine::Entity> frontStartPos;
    engine::Ref<engine::Text> _coinText;
    engine::Ref<engine::UiImage> _fillEnergy;
    int startedGemValue = 5;
    engine::Ref<engine::Entity> fixedStartPoint;
    engine::Ref<engine::Entity> gunStartPoint;
    engine::Ref<engine::Entity> dragWheelPoint;
    engine::Ref<engine::Entity> dupObject;
    engine::Ref<engine::Entity> _loadingCanvas;
    engine::Ref<engine::Entity> playButton;
    engine::Ref<engine::Entity> playTip;
    engine::Ref<engine::ScrollView> _scrollRect;

    void OnStart() override;
    void OnFrame() override;
    void OnPointerUp(engine::PointerEvent& event) override;

    void PlayButton();
    void UpgradeActiveButton();
    void BuildUpgradeActiveButton();
    void AddGem();
    engine::Routine DelayWarningFalse();

    void DragDamagedFrontArmor();
    void DragSideArmor();
    void DragGun();
    void DragDamagedWheelShield();
    void DragDamagedFrontArmorV2();
    void DragSideArmorV2();
    void DragDamagedWheelShieldV2();
    void DragGunV2();
    void DragDamagedFrontArmorV3();
    // The drag member numbered funcIndex (1 to 9, the shop order); any other value does nothing.
    void Drag(int funcIndex);

    // The swap tip's rule: 100 coins are there to swap, and the cheapest unlocked item still to
    // buy needs more than `energy` after the trade-in of its kind's fitted part.
    bool SwapWouldHelp(int energy) const;
    // startedGemValue + "BoughtEnergy".
    int EnergyCapacity() const;
    // One more cell in the energy row (a copy of dupObject after its siblings).
    void AddEnergyCell();

    void Fields(engine::FieldVisitor& v) override;

private:
    using DragSet = std::vector<engine::Ref<engine::Entity>> UpgradeButtonEvent::*;
    using Point = engine::Ref<engine::Entity> UpgradeButtonEvent::*;
    // How the installed part of a kind is hidden beyond its own renderer.
    enum class HideRule { Front, Wheel, Plain };
    // A renderer switched on at drag start: drag set entry, and its child (-1: the entry itself).
    struct RendererOn {
        int entry;
        int child;
    };
    struct Member {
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
    static const std::array<Member, kShopItems>& Members();
    void StartDrag(const Member& member);
    void HideInstalled(const Member& member, int level);
    void ShowView(size_t shown);
};

}  // namespace game
