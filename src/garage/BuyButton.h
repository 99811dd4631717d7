#pragma once
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace game {

class UpgradeButtonEvent;
class UpgradeFollowFinger;

// A shop button: shows its item locked (black cover, grey picture), installed (grey tint and
// the fitted mark) or available with its full price, the background green exactly while the
// energy covers it after the kind's trade-in (its own colour otherwise); and tells a pull from
// a swipe 0.3 s after the touch. A vertical pull of more than 20 pixels with less than a fifth
// of the screen width of rightward motion, still held then, starts the item's drag member;
// anything else leaves the strip to scroll. Child 4 is the lock cover.
class BuyButton : public engine::Script, public engine::PointerHandler {
public:
    static constexpr float kDecisionSeconds = 0.3f;
    static constexpr float kPullPixels = 20;
    static constexpr float kSwipeWidthFraction = 0.2f;
    static constexpr int kLockChild = 4;

    bool _bought = false;
    engine::Ref<engine::Entity> energyLogo;
    engine::Ref<engine::Text> _costText;
    engine::Ref<engine::UiImage> buyBackground;
    bool locked = true;
    engine::Ref<UpgradeFollowFinger> _upgradeFollowFinger;
    // The item's kind key.
    std::string targetname;
    // Drag member 1 to 9.
    int funcIndex = 0;
    engine::Ref<UpgradeButtonEvent> _buttonEvent;
    bool _exit = false;
    engine::Ref<engine::ScrollView> _scrollRect;
    const engine::Sprite* normalImg = nullptr;
    const engine::Sprite* grayImg = nullptr;
    // Shown while the item is the installed one.
    engine::Ref<engine::Entity> fittedMark;

    void OnStart() override;
    void OnFrame() override;
    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;
    void OnPointerExit(engine::PointerEvent& event) override;

    engine::Routine MonitorMouseMovement();
    void AfterBuy();

    float mouseYChange() const { return mouseYChange_; }
    float mouseXChange() const { return mouseXChange_; }

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Vector3 initialMousePosition_{0};
    float elapsedTime_ = 0;
    float mouseYChange_ = 0;
    float mouseXChange_ = 0;
    // The price background's own colour, shown while the energy falls short.
    engine::Color priceColour_{1, 1, 1, 1};

    void ShowLock(bool shown);
};

}  // namespace game
