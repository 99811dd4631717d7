#pragma once
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/ui/Text.h"

namespace game {

class BothMovingV2;
class ButtonEvent;
class MovraStandardInput;

// Coaches the tutorial match. The player's car waits, input held off and motor at 0, for the
// first touch of the match, and so do the bots (their driving off): one that drove on ran
// itself to death on the waiting car's saw, and the tutorial ended untouched. Then the
// steering tip shows. A car that stands still for
// kStuckSeconds while driving forward is told to tap the gear for reverse, and once it has
// backed up for kBackUpSeconds, to tap it again to drive on. One tip at a time: the gear tip
// takes the steering tip's turn. Nothing shows once the player's car is dead.
class TutorialCoach : public engine::Script {
public:
    // The gear tip's words; its arrow points at the gear button.
    static constexpr const char* kBackUpTip = "Stuck? Tap to back up";
    static constexpr const char* kDriveOnTip = "Tap to drive forward";
    static constexpr float kStuckSeconds = 1.5f;
    // Units per second below which the car counts as standing.
    static constexpr float kStuckSpeed = 0.8f;
    static constexpr float kBackUpSeconds = 1.2f;

    // On the player's car root, which carries its damage state.
    engine::Ref<MovraStandardInput> carInput;
    std::vector<engine::Ref<BothMovingV2>> bots;
    engine::Ref<ButtonEvent> gear;
    engine::Ref<engine::Entity> steerTip;
    engine::Ref<engine::Entity> gearTip;
    engine::Ref<engine::Text> gearTipText;

    void OnStart() override;
    void OnFrame() override;

    void Fields(engine::FieldVisitor& v) override {
        v("carInput", carInput);
        v("bots", bots);
        v("gear", gear);
        v("steerTip", steerTip);
        v("gearTip", gearTip);
        v("gearTipText", gearTipText);
    }

private:
    enum class GearTip { Hidden, Reverse, Forward };

    // The first touch in play has come.
    bool touched_ = false;
    float stillFor_ = 0;
    float reversingFor_ = 0;

    void HoldCar() const;
    void HoldBots(bool held) const;
    GearTip Judge(bool reverse);
    void Show(GearTip tip) const;
    bool PlayerDead() const;
};

}  // namespace game
