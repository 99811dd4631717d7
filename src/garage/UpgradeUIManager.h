#pragma once
#include <optional>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"
#include "platform/ui/Text.h"

namespace game {

class UpgradeButtonEvent;

// The garage's coin purchases: one more energy cell of capacity (price energyCost["BoughtEnergy"])
// and one of at most kMaxHealth health steps (price hearthCost["BoughtHealth"]); each also gives
// one energy. Shows both prices and the health value, and greys what the coins do not cover.
// Past the end of a price list nothing more can be bought and the price reads kMaxLabel.
class UpgradeUIManager : public engine::Script {
public:
    static constexpr int kMaxHealth = 7;
    static constexpr int kBaseHealth = 391;
    static constexpr int kHealthStep = 50;
    static constexpr float kNoticeSeconds = 1;
    static constexpr const char* kMaxLabel = "MAX";
    static constexpr const char* kMaxHealthLabel = "MAX HP";

    engine::Ref<engine::Text> buy1text;
    engine::Ref<engine::Text> buy2text;
    engine::Ref<engine::Text> HealthText;
    std::vector<int> energyCost;
    std::vector<int> hearthCost;
    engine::Ref<engine::Entity> _wariningText;
    engine::Ref<engine::Entity> addGemUi;
    engine::Ref<engine::Entity> addHealthUI;
    engine::Ref<engine::Entity> gray1;
    engine::Ref<engine::Entity> gray2;
    engine::Ref<UpgradeButtonEvent> _upgradeButtonEvent;

    void OnFrame() override;

    void AddEnergy();
    void AddHealth();
    // 2 hides addHealthUI, 1 addGemUi, 0 the warning; after 1 s.
    engine::Routine DelayWarningFalse(int ChangeCase);

    // The price of the next capacity purchase, or none past the end of energyCost.
    std::optional<int> NextEnergyCost() const;
    // The price of the next health purchase, or none once kMaxHealth are bought.
    std::optional<int> NextHealthCost() const;

    void Fields(engine::FieldVisitor& v) override;

private:
    void RefuseForCoins(int notice);
};

}  // namespace game
