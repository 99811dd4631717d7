#pragma once
#include <string_view>
#include <vector>

#include "garage/GarageRules.h"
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
// members that bring a shop item to life at its spawn point. The rules are garage_rules', the
// drag members ShopDrag's. checkPress is the drag gate: true while no item is moving.
class UpgradeButtonEvent : public engine::Script, public engine::PointerHandler {
public:
    static constexpr int kShopItems = 9;
    static constexpr int kCoinsPerEnergy = garage_rules::kCoinsPerEnergy;
    static constexpr float kWarningSeconds = 1.2f;
    static constexpr std::string_view kNothingFitted = garage_rules::kNothingFitted;
    static constexpr int kMaxEnergyCells = garage_rules::kMaxEnergyCells;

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

    // PLAY's rule on the saved parts.
    garage_rules::PlayGate Gate() const;
    // The swap tip (garage_rules::SwapWouldHelp) over the shop's unlocked items.
    bool SwapWouldHelp(int energy) const;
    // startedGemValue + "BoughtEnergy".
    int EnergyCapacity() const;
    // One more cell in the energy row (a copy of dupObject after its siblings).
    void AddEnergyCell();

    void Fields(engine::FieldVisitor& v) override;

private:
    void ShowView(size_t shown);
};

}  // namespace game
