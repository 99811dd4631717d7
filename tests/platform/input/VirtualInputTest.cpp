/*
 * Checks the static VirtualInput calls against the VirtualInputService of the test's own world:
 * named axes that stand in for hardware ones, and callbacks run once a frame. Axis changes are
 * visible at once, while callbacks need a step. The tests also pin down when entries go away: on
 * unregistering, on a scene load, or with the owning entity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualInput.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class VirtualInputTest : public ::testing::Test {
protected:
    VirtualInputService& service() { return t.world.System<VirtualInputService>(); }
    TestWorld t;
};

TEST_F(VirtualInputTest, AxesArePublishedByNameOnceEach) {
    VirtualInput::RegisterAxis("Horizontal");
    VirtualInput::SetAxis("Horizontal", 0.75f);
    // Registering a name again must keep its value, so 0.75 survives.
    VirtualInput::RegisterAxis("Horizontal");
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.75f);
    VirtualInput::UnregisterAxis("Horizontal");
    // Asked of the service, because GetAxis would fall back to the hardware axis and hide whether
    // the name is still published.
    EXPECT_FALSE(service().HasAxis("Horizontal"));

    VirtualInput::SetAxis("Steer", 1.5f);  // values beyond ±1 are the control's business
    EXPECT_EQ(VirtualInput::GetAxis("Steer"), 1.5f);
    VirtualInput::SetAxis("Steer", NAN);
    EXPECT_EQ(VirtualInput::GetAxis("Steer"), 0.0f);
}

TEST_F(VirtualInputTest, UnpublishedAxesFallBackToTheHardwareAxis) {
    t.world.System<InputSystem>().InjectKeyDown("d");
    t.Step();
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), Input::GetAxis("Horizontal"));
    EXPECT_GT(VirtualInput::GetAxis("Horizontal"), 0.0f);
    // The published value wins even though "d" is still held down.
    VirtualInput::SetAxis("Horizontal", -0.25f);
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), -0.25f);
}

TEST_F(VirtualInputTest, AxesAreClearedWithTheirScene) {
    VirtualInput::SetAxis("Horizontal", 1);
    t.world.LoadSceneNow(0);
    EXPECT_FALSE(service().HasAxis("Horizontal"));
}

TEST_F(VirtualInputTest, UpdatesRunOncePerFrameAfterTheFramesInput) {
    std::vector<bool> pressedSeen;
    auto id = VirtualInput::RegisterUpdate([&] { pressedSeen.push_back(Input::GetMouseButtonDown(0)); });
    // Ids are never 0 here, which lets the next test use 0 for "not registered yet".
    EXPECT_NE(id, 0u);
    t.world.System<InputSystem>().InjectPointerDown({1, 1});
    t.Step(2);
    // The press counts as down for one frame only, so {true, false} shows both the order and the
    // count: a callback run before the input would miss the press in frame one.
    EXPECT_EQ(pressedSeen, (std::vector<bool>{true, false}));
    VirtualInput::UnregisterUpdate(id);
    t.Step();
    EXPECT_EQ(pressedSeen.size(), 2u);
}

TEST_F(VirtualInputTest, UpdatesMayRegisterAndUnregisterWhileTheyRun) {
    std::vector<int> calls;
    VirtualInputService::UpdateId second = 0;
    VirtualInputService::UpdateId first = 0;
    // Captures first by reference, because its id is known only after RegisterUpdate returns, yet
    // the callback needs it to remove itself.
    first = VirtualInput::RegisterUpdate([&] {
        calls.push_back(1);
        if (second == 0) second = VirtualInput::RegisterUpdate([&] { calls.push_back(2); });
        VirtualInput::UnregisterUpdate(first);
    });
    VirtualInput::RegisterUpdate([&] { calls.push_back(3); });
    t.Step();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));  // the new update first runs next frame
    t.Step();
    // Frame two runs 3 before 2: the first callback is gone, and the new one was appended behind
    // the one already waiting.
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 3, 2}));
    EXPECT_EQ(service().updateCount(), 2u);
}

TEST_F(VirtualInputTest, UpdatesOfDestroyedOwnersStop) {
    Entity* owner = t.scene().CreateEntity("Wheel");
    int calls = 0;
    VirtualInput::RegisterUpdate([&] { ++calls; }, owner);
    t.Step();
    Destroy(owner);
    // Only the first of these three frames still calls it, which with the earlier step makes 2.
    t.Step(3);
    EXPECT_EQ(calls, 2);  // the frame of the destroy still ran it; the destroy lands at frame end
    EXPECT_EQ(service().updateCount(), 0u);
}

}  // namespace
