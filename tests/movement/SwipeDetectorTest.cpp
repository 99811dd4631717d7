/*
 * Drives a swipe detector with injected pointer input in a test world and checks when a swipe is
 * raised, its direction and its end points. The fixture builds the world, subscribes to the
 * detector's shared event and gathers swipes in a list, which tests read after stepping frames. A
 * logger on a second entity lets one test watch the log instead.
 */
#include "movement/SwipeDetector.h"

#include <gtest/gtest.h>

#include <vector>

#include "movement/SwipeLogger.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "support/TestWorld.h"

using engine::Vector2;
using game::SwipeData;
using game::SwipeDetector;
using game::SwipeDirection;
using testing_support::TestWorld;

namespace {

struct Swipes : testing::Test {
    std::vector<SwipeData> seen;
    // Both pointers are declared before the world because its builder fills them in; declared
    // after it, their nullptr initialisers would run later and wipe them.
    SwipeDetector* detector = nullptr;
    engine::Entity* loggerEntity = nullptr;
    TestWorld t{[this](engine::Scene& s) {
        detector = s.CreateEntity("Swipe")->Add<SwipeDetector>();
        loggerEntity = s.CreateEntity("Logger");
        loggerEntity->Add<game::SwipeLogger>();
    }};
    // After the world: the event is the world's.
    game::SwipeEvent::SubscriptionId subscription =
        SwipeDetector::OnSwipe->Subscribe([this](const SwipeData& d) { seen.push_back(d); });
    // The destructor body runs before the members are destroyed, so the world and its event still
    // exist here.
    ~Swipes() override { SwipeDetector::OnSwipe->Unsubscribe(subscription); }

    engine::InputSystem& input() { return t.world.System<engine::InputSystem>(); }
    // Steps after the press and again after the move, so each lands in its own frame. The pointer
    // stays down, so a test can drag on or release.
    void Drag(Vector2 from, Vector2 to) {
        input().InjectPointerDown(from);
        t.Step();
        input().InjectPointerMove(to);
        t.Step();
    }
};

TEST_F(Swipes, MoreThanTwentyPixelsMakeASwipe) {
    Drag({100, 100}, {120, 100});
    EXPECT_TRUE(seen.empty()) << "exactly 20 px";
    input().InjectPointerMove({121, 100});
    t.Step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Direction, SwipeDirection::Right);
    // StartPosition holds the newest point and EndPosition the point where the stretch began.
    EXPECT_EQ(seen[0].StartPosition, Vector2(121, 100));
    EXPECT_EQ(seen[0].EndPosition, Vector2(100, 100));
}

TEST_F(Swipes, DirectionFollowsTheLongerAxisAndEachStretchCounts) {
    struct Case {
        Vector2 to;
        SwipeDirection direction;
    };
    // The last case moves 30 px across and 21 px up: both pass the threshold, and the longer axis
    // gives Right.
    for (const Case c : {Case{{500, 560}, SwipeDirection::Up}, Case{{500, 440}, SwipeDirection::Down},
                         Case{{440, 500}, SwipeDirection::Left}, Case{{530, 521}, SwipeDirection::Right}}) {
        seen.clear();
        Drag({500, 500}, c.to);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].Direction, c.direction);
        input().InjectPointerUp(c.to);
        t.Step();
    }
    seen.clear();
    Drag({0, 0}, {0, 30});
    // Measured from the swipe at 30, this is another 30 px, enough for a second one without a
    // release.
    input().InjectPointerMove({0, 60});
    t.Step();
    EXPECT_EQ(seen.size(), 2u) << "a long drag raises one swipe per stretch";
}

TEST_F(Swipes, LoggerWritesTheDirectionUntilDeactivated) {
    engine::LogCapture log;
    Drag({100, 100}, {100, 50});
    EXPECT_EQ(log.Count("Swipe in Direction: Down"), 1);
    loggerEntity->SetActive(false);
    // Another 50 px down would be logged again if the logger were still active.
    input().InjectPointerMove({100, 0});
    t.Step();
    EXPECT_EQ(log.Count("Swipe in Direction: Down"), 1);
}

TEST_F(Swipes, OnlyAfterReleaseWaitsForTheRelease) {
    detector->detectSwipeOnlyAfterRelease = true;
    Drag({100, 100}, {200, 100});
    EXPECT_TRUE(seen.empty());
    input().InjectPointerUp({200, 100});
    t.Step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Direction, SwipeDirection::Right);
}

}  // namespace
