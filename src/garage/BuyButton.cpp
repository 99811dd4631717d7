/*
 * Draws a shop item's state and turns a touch on it into either a scroll or a drag. Each frame
 * compares the saved level of the item's kind with the part's own level, then AfterBuy repaints
 * the button from that result. A touch starts a routine that samples the pointer until the
 * decision time and then either leaves the scroll strip alone or switches it off and hands the
 * drag to the garage controller. The next release of the pointer switches the strip back on.
 */
#include "garage/BuyButton.h"

#include "garage/UpgradeButtonEvent.h"
#include "garage/UpgradeFollowFinger.h"
#include "flow/PrefsKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/services/Prefs.h"

namespace game {

using engine::Entity;
using engine::Prefs;

namespace {

const engine::Color kAffordable{2 / 255.0f, 1, 0, 1};
const engine::Color kInstalledTint{0.7725f, 0.7725f, 0.7725f, 1};

}  // namespace

void BuyButton::OnStart() {
    // Taken before AfterBuy first overwrites the background colour, so there is an original to
    // return to when the item is not affordable.
    if (engine::UiImage* background = buyBackground.get()) priceColour_ = background->color;
}

void BuyButton::OnFrame() {
    // Reacts to a release anywhere on the screen, not just over this button, because a pulled
    // finger has usually left it by then. Without this the strip would stay disabled after a drag.
    if (engine::Input::GetMouseButtonUp(0)) {
        if (engine::ScrollView* scroll = _scrollRect.get()) scroll->SetEnabled(true);
    }
    const UpgradeFollowFinger* part = _upgradeFollowFinger.get();
    _bought = part && Prefs::GetInt(targetname) == part->_weaponLevel;
    AfterBuy();
}

// Repaints everything on each call, so a change of lock, level or coins shows without any
// notification. The locked branch returns early and leaves the price text and tint untouched.
void BuyButton::AfterBuy() {
    auto* picture = entity().Get<engine::UiImage>();
    if (locked) {
        ShowLock(true);
        Entity* cover = entity().child(kLockChild);
        if (auto* coverImage = cover ? cover->Get<engine::UiImage>() : nullptr) coverImage->color = {0, 0, 0, 0.9f};
        if (picture) picture->sprite = grayImg;
        if (engine::UiImage* background = buyBackground.get()) background->entity().SetActive(false);
        if (Entity* mark = fittedMark.get()) mark->SetActive(false);
        return;
    }
    if (engine::UiImage* background = buyBackground.get()) background->entity().SetActive(true);
    if (Entity* logo = energyLogo.get()) logo->SetActive(true);
    const UpgradeFollowFinger* part = _upgradeFollowFinger.get();
    if (engine::Text* cost = _costText.get(); cost && part) cost->text = std::to_string(part->price);
    if (picture) {
        picture->color = _bought ? kInstalledTint : engine::Color{1, 1, 1, 1};
        picture->sprite = _bought ? grayImg : normalImg;
    }
    if (Entity* mark = fittedMark.get()) mark->SetActive(_bought);
    // The trade-in value is taken off the price before comparing: with a price of 300 and an
    // active price of 100, 200 coins are enough. The 64-bit subtraction cannot overflow on extreme
    // saved values. An installed item never counts as affordable.
    const bool affordable = !_bought && part &&
                            Prefs::GetInt(keys::Coin) >= static_cast<int64_t>(part->price) - Prefs::GetInt(part->_activePrice);
    if (engine::UiImage* background = buyBackground.get()) background->color = affordable ? kAffordable : priceColour_;
    ShowLock(false);
    // The flag lasts for one repaint only; OnFrame works it out again from the saved level before
    // the next one.
    _bought = false;
}

// Switches the lock cover together with its first child, and does nothing when the button has no
// cover child.
void BuyButton::ShowLock(bool shown) {
    Entity* cover = entity().child(kLockChild);
    if (!cover) return;
    cover->SetActive(shown);
    if (Entity* icon = cover->child(0)) icon->SetActive(shown);
}

void BuyButton::OnPointerDown(engine::PointerEvent&) {
    // The start point and the timer are reset before the routine starts, since it measures both
    // from these members.
    initialMousePosition_ = engine::Input::mousePosition();
    elapsedTime_ = 0;
    StartRoutine(MonitorMouseMovement());
    _exit = true;
}

void BuyButton::OnPointerUp(engine::PointerEvent&) { engine::Log::Debug("PointerUp: " + entity().name()); }

void BuyButton::OnPointerExit(engine::PointerEvent&) {
    engine::Log::Debug("Pointer exited from: " + entity().name());
}

// The decision is taken once, 0.3 s after the touch, whether or not the finger is still down.
// The sideways test is signed: any leftward motion passes.
engine::Routine BuyButton::MonitorMouseMovement() {
    while (elapsedTime_ < kDecisionSeconds) {
        const engine::Vector3 p = engine::Input::mousePosition();
        mouseYChange_ = p.y - initialMousePosition_.y;
        const int width = engine::Screen::width();
        // Sideways motion is a fraction of the screen width, so the test scales with resolution,
        // while vertical motion stays in pixels. On a 1000-pixel screen, 250 pixels to the right
        // gives 0.25 and counts as a swipe.
        mouseXChange_ = width > 0 ? (p.x - initialMousePosition_.x) / static_cast<float>(width) : 0;
        engine::Log::Debug("Mouse Y Movement: " + std::to_string(mouseYChange_));
        elapsedTime_ += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    const bool pulled = mouseYChange_ < -kPullPixels || mouseYChange_ > kPullPixels;
    if (!pulled || mouseXChange_ >= kSwipeWidthFraction) co_return;
    // A flick already let go would arm a part whose lift has passed: it would wait at its
    // spawn point with the drag gate closed until the next touch.
    if (!engine::Input::GetMouseButton(0)) {
        engine::Log::Debug("BuyButton: " + entity().name() + " was let go before the pull was judged");
        co_return;
    }
    // The strip is stopped before the drag begins so that the same finger does not scroll the list
    // while it moves the part.
    if (engine::ScrollView* scroll = _scrollRect.get()) scroll->SetEnabled(false);
    if (UpgradeButtonEvent* garage = _buttonEvent.get()) garage->Drag(funcIndex);
}

void BuyButton::Fields(engine::FieldVisitor& v) {
    v("_bought", _bought);
    v("energyLogo", energyLogo);
    v("_costText", _costText);
    v("buyBackground", buyBackground);
    v("locked", locked);
    v("_upgradeFollowFinger", _upgradeFollowFinger);
    v("targetname", targetname);
    v("funcIndex", funcIndex);
    v("_buttonEvent", _buttonEvent);
    v("_exit", _exit);
    v("_scrollRect", _scrollRect);
}

}  // namespace game
