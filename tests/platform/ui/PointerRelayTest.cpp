/*
 * Checks that a PointerRelay hands pointer events to callbacks installed at run time, and lets
 * them pass to the parent when it has none or is disabled. Press, Hold and Lift feed samples
 * straight into a PointerRouter with wheel given as the hit element, so no layout or raycast takes
 * part. The router carries the gesture from one sample to the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/ui/PointerRelay.h"
#include "platform/ui/PointerRouter.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// The relay as the UI's router drives it: press, drag past the threshold, release.
class PointerRelayTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent = t.scene().CreateEntity("Panel");
        wheel = t.scene().CreateEntity("Wheel", parent);
        relay = wheel->Add<PointerRelay>();
    }
    void Press(Vector2 p) { router.Process({p, true, true, false}, wheel, 10); }
    void Hold(Vector2 p) { router.Process({p, false, true, false}, wheel, 10); }
    void Lift(Vector2 p) { router.Process({p, false, false, true}, wheel, 10); }

    TestWorld t;
    PointerRouter router;
    Entity* parent = nullptr;
    Entity* wheel = nullptr;
    PointerRelay* relay = nullptr;
};

TEST_F(PointerRelayTest, RoutedEventsReachTheInstalledHandlers) {
    std::vector<Vector2> downs, drags, ups;
    const PointerEvent* kept = nullptr;
    relay->SetPointerDown([&](PointerEvent& e) {
        downs.push_back(e.position);
        // The pointer is read after this callback has returned, so the test relies on the router
        // using one event object for the whole gesture.
        kept = &e;
    });
    relay->SetDrag([&](PointerEvent& e) { drags.push_back(e.position); });
    relay->SetPointerUp([&](PointerEvent& e) { ups.push_back(e.position); });

    Press({100, 100});
    Hold({140, 100});
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->isDragging);  // the kept event is live
    Lift({150, 100});
    EXPECT_EQ(downs, (std::vector<Vector2>{{100, 100}}));
    // Only the first drag and the last release are compared, so the number of drag events is left
    // open.
    ASSERT_FALSE(drags.empty());
    EXPECT_EQ(drags.front(), Vector2(140, 100));
    EXPECT_EQ(ups.back(), Vector2(150, 100));
}

TEST_F(PointerRelayTest, WithoutAHandlerOrWhileDisabledEventsGoToTheParent) {
    struct Catcher : Component, PointerHandler {
        int downs = 0;
        void OnPointerDown(PointerEvent&) override { ++downs; }
    };
    auto* catcher = parent->Add<Catcher>();
    Press({1, 1});
    Lift({1, 1});
    EXPECT_EQ(catcher->downs, 1);

    int relayed = 0;
    relay->SetPointerDown([&](PointerEvent&) { ++relayed; });
    // A handler is installed by now, so being disabled is the only reason for the press to go to
    // the parent.
    relay->SetEnabled(false);
    Press({1, 1});
    Lift({1, 1});
    EXPECT_EQ(relayed, 0);
    EXPECT_EQ(catcher->downs, 2);

    relay->SetEnabled(true);
    Press({1, 1});
    Lift({1, 1});
    EXPECT_EQ(relayed, 1);
    EXPECT_EQ(catcher->downs, 2);
}

TEST_F(PointerRelayTest, CopiesStartWithoutHandlers) {
    int relayed = 0;
    relay->SetPointerDown([&](PointerEvent&) { ++relayed; });
    // If the callback were copied too, a press on the copy would raise relayed through the
    // captured reference.
    Entity* copy = Instantiate(*wheel);
    router.Process({{1, 1}, true, true, false}, copy, 10);
    EXPECT_EQ(relayed, 0);
}

}  // namespace
