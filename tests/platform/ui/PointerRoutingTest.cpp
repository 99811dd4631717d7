/*
 * Drives the UI with synthetic pointer samples and checks which element gets which hook, and in
 * what order. EventLog components write to the fixture's shared log; Frame redoes the layout and
 * routes one sample, and Tap is a press frame followed by a release frame at the same point.
 * Hover, press and drag state carry over between frames, so the order of the calls is part of each
 * test. The last test goes through InputSystem and RunFrame instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Script.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestScene.h"

namespace engine {
namespace {

using test::MakeCanvas;
using test::MakeElement;
using test::MakeImage;

// Records the hooks it receives as "Name:Hook".
class EventLog : public Script, public PointerHandler {
public:
    // Set by Listen before events arrive, since Record writes through it.
    std::vector<std::string>* log = nullptr;
    // While false, drags are refused with Ignore, which leaves them to an ancestor such as a
    // ScrollView.
    bool handleDrag = false;
    bool sawDragging = false;

    void OnPointerDown(PointerEvent&) override { Record("Down"); }
    void OnPointerUp(PointerEvent&) override { Record("Up"); }
    void OnPointerExit(PointerEvent&) override { Record("Exit"); }
    void OnPointerClick(PointerEvent&) override { Record("Click"); }
    void OnPointerDrag(PointerEvent& e) override {
        if (!handleDrag) return e.Ignore();
        // Copied during the callback because the event is reused, and its flag is false again
        // after the release.
        sawDragging = e.isDragging;
        Record("Drag");
    }

private:
    void Record(const char* hook) { log->push_back(entity().name() + ":" + hook); }
};

// The canvas at the reference size, so canvas units are pixels, origin at the bottom left.
class PointerRoutingTest : public ::testing::Test {
protected:
    EventLog* Listen(Entity* e) {
        auto* l = e->Add<EventLog>();
        l->log = &log;
        return l;
    }
    void Frame(Vector2 p, bool pressed = false, bool held = false, bool released = false) {
        ui.UpdateLayout();
        // A press frame also counts as held, so callers need to pass only pressed.
        ui.RoutePointer({p, pressed, held || pressed, released});
    }
    void Tap(Vector2 p) {
        Frame(p, true);
        Frame(p, false, false, true);
    }

    test::ScreenSizeGuard screen{1080, 1920};
    World world;
    UiSystem& ui = world.System<UiSystem>();
    Entity* canvas = MakeCanvas(world.scene());
    std::vector<std::string> log;
};

TEST_F(PointerRoutingTest, TopmostElementGetsThePressAndSkipsInactiveOrInvisibleOnes) {
    UiImage* back = MakeImage(canvas, "Back", {0, 0}, {400, 400});
    UiImage* front = MakeImage(canvas, "Front", {0, 0}, {200, 200});
    UiImage* hidden = MakeImage(canvas, "Hidden", {0, 0}, {200, 200});
    UiImage* faded = MakeImage(canvas, "Faded", {0, 0}, {200, 200});
    UiImage* label = MakeImage(canvas, "Label", {0, 0}, {200, 200});
    for (UiImage* i : {back, front, hidden, faded, label}) Listen(&i->entity());
    // Later siblings lie on top of earlier ones. Hidden is inactive, Faded has zero alpha and
    // Label is no raycast target, so the press falls through all three to Front.
    hidden->entity().SetActive(false);
    faded->entity().Add<CanvasGroup>()->alpha = 0;
    label->raycastTarget = false;

    const Vector2 center(540, 960);
    Tap(center);
    EXPECT_EQ(log, (std::vector<std::string>{"Front:Down", "Front:Up", "Front:Click"}));

    log.clear();
    // 150 to the right is outside Front's half width of 100 but inside Back's 200. Front was still
    // hovered from the first tap, so its Exit comes before Back's press.
    Tap(center + Vector2(150, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"Front:Exit", "Back:Down", "Back:Up", "Back:Click"}));

    faded->entity().Get<CanvasGroup>()->alpha = 0.5f;
    // Raycast is called directly here, without Frame, so the layout is refreshed by hand after the
    // change of alpha.
    ui.UpdateLayout();
    EXPECT_EQ(ui.Raycast(center), &faded->entity());
}

TEST_F(PointerRoutingTest, EventsBubbleToTheNearestAncestorThatHandlesThem) {
    UiImage* panel = MakeImage(canvas, "Panel", {0, 0}, {300, 100});
    UiImage* icon = MakeImage(&panel->entity(), "Icon", {0, 0}, {50, 50});
    Listen(&panel->entity());
    Tap({540, 960});
    // The hit element is still Icon. It has no handler, so its events went up to Panel.
    EXPECT_EQ(ui.Raycast({540, 960}), &icon->entity());
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:Down", "Panel:Up", "Panel:Click"}));
}

TEST_F(PointerRoutingTest, ExitWhenThePointerLeavesAndNoClickOutside) {
    UiImage* item = MakeImage(canvas, "Item", {0, 0}, {200, 200});
    Listen(&item->entity());
    Frame({540, 960});
    Frame({540, 960}, true);
    // 900 is 360 to the right of the centre, far outside the half width of 100. Exit comes while
    // the button is held, Up still goes to the pressed element, and releasing elsewhere gives no
    // Click.
    Frame({900, 960}, false, true);
    Frame({900, 960}, false, false, true);
    EXPECT_EQ(log, (std::vector<std::string>{"Item:Down", "Item:Exit", "Item:Up"}));

    log.clear();
    Frame({540, 960});
    item->entity().SetActive(false);
    // Item was hovered one frame earlier, so an Exit would be due here if it were still active.
    Frame({540, 960});
    EXPECT_TRUE(log.empty()) << "an inactive element's handlers get nothing";
}

TEST_F(PointerRoutingTest, DragStartsPastTheThresholdAndIsFlaggedOnTheEvent) {
    UiImage* wheel = MakeImage(canvas, "Wheel", {0, 0}, {400, 400});
    EventLog* listener = Listen(&wheel->entity());
    listener->handleDrag = true;
    // The moves below depend on this value: 9 pixels stay under the threshold and 12 pass it.
    ASSERT_FLOAT_EQ(ui.DragThreshold(), 10);

    Frame({540, 960}, true);
    Frame({549, 960}, false, true);
    EXPECT_FALSE(ui.pointerEvent().isDragging);
    EXPECT_EQ(log, (std::vector<std::string>{"Wheel:Down"}));

    Frame({552, 960}, false, true);
    EXPECT_TRUE(ui.pointerEvent().isDragging);
    EXPECT_TRUE(listener->sawDragging);
    Frame({552, 960}, false, true);
    Frame({600, 990}, false, true);
    // delta runs from the previous frame, (600 - 552, 990 - 960), while pressPosition stays where
    // the press began.
    EXPECT_EQ(ui.pointerEvent().delta, Vector2(48, 30));
    EXPECT_EQ(ui.pointerEvent().pressPosition, Vector2(540, 960));
    Frame({600, 990}, false, false, true);
    // No drag event for the still frame; the wheel handles the drag itself, so the release still clicks.
    EXPECT_EQ(log, (std::vector<std::string>{"Wheel:Down", "Wheel:Drag", "Wheel:Drag", "Wheel:Up", "Wheel:Click"}));
    EXPECT_FALSE(ui.pointerEvent().isDragging);
}

TEST_F(PointerRoutingTest, ScrollViewTakesOverADragFromAButtonAndCanBeSwitchedOff) {
    UiImage* strip = MakeImage(canvas, "Strip", {0, 0}, {600, 200});
    auto* scroll = strip->entity().Add<ScrollView>();
    // 1200 units of content in a 600 wide view leave 600 over, which is 300 of travel to either
    // side of the centre.
    Entity* content = MakeElement(&strip->entity(), "Content", {0, 0}, {1200, 200});
    scroll->content = content->Get<RectTransform>();
    UiImage* shopButton = MakeImage(content, "Shop", {0, 0}, {200, 200});
    auto* button = shopButton->entity().Add<Button>();
    int clicks = 0;
    button->onClick = [&clicks] { ++clicks; };
    Listen(&shopButton->entity());

    Frame({540, 960}, true);
    ui.UpdateLayout();
    EXPECT_TRUE(button->isPressed());
    // 40 pixels pass the threshold. EventLog refuses the drag, so the scroll view takes the
    // gesture over and the button gets Up without a Click.
    Frame({500, 960}, false, true);
    Frame({440, 960}, false, true);
    Frame({440, 960}, false, false, true);
    // The full way from 540 to 440 counts, including the pixels moved before the drag was
    // recognised.
    EXPECT_EQ(content->Get<RectTransform>()->anchoredPosition.x, -100);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(log, (std::vector<std::string>{"Shop:Down", "Shop:Up"}));

    // Content wider than the view never shows a gap: it stops at its right edge.
    Frame({540, 960}, true);
    // Moving 940 to the left from -100 would go far beyond the end, so the position stops at
    // -(1200 - 600) / 2 = -300.
    Frame({-400, 960}, false, true);
    Frame({-400, 960}, false, false, true);
    EXPECT_EQ(content->Get<RectTransform>()->anchoredPosition.x, -300);

    scroll->SetEnabled(false);
    Frame({540, 960}, true);
    // 160 pixels to the right would bring the content back from its left limit if the scroll view
    // still took drags.
    Frame({700, 960}, false, true);
    Frame({700, 960}, false, false, true);
    EXPECT_EQ(content->Get<RectTransform>()->anchoredPosition.x, -300);
}

TEST_F(PointerRoutingTest, ButtonClicksThroughInjectedInputOnlyWhileInteractable) {
    UiImage* image = MakeImage(canvas, "Play", {0, 0}, {300, 120});
    auto* button = image->entity().Add<Button>();
    int clicks = 0;
    button->onClick = [&clicks] { ++clicks; };
    InputSystem& input = world.System<InputSystem>();
    // Down and up get a frame each, so one call is a complete click through the input system.
    auto press = [&] {
        input.InjectPointerDown({540, 960});
        world.RunFrame(0.02f);
        input.InjectPointerUp({540, 960});
        world.RunFrame(0.02f);
    };
    press();
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    press();
    button->interactable = true;
    // The button itself is interactable again, so now only the group can block the click.
    image->entity().Add<CanvasGroup>()->interactable = false;
    press();
    EXPECT_EQ(clicks, 1);
    // The tint follows the group's state too, although the button's own flag is true.
    EXPECT_EQ(image->stateTint(), button->disabledColor);
}

}  // namespace
}  // namespace engine
