#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/autopilot/VisiblePoint.h"
#include "app/journal/JournalRecorder.h"
#include "app/journal/MatchDigest.h"
#include "app/journal/SteppedMatch.h"
#include "app/killcam/KillCam.h"
#include "combat/ParentCalculater.h"
#include "flow/GameManager.h"
#include "platform/input/InputSystem.h"
#include "platform/services/AnalyticsRecorder.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/ServicesSystem.h"
#include "platform/ui/UiSystem.h"
#include "support/AllocationCounter.h"

namespace {

namespace fs = std::filesystem;
using app::KillCam;
using app_test::SteppedMatch;

// Seed 1 with no bought health: the player's car is knocked out within seconds. Seed 1 at the
// top level: the player knocks the last bot out after about 40 s.
const app_test::SavedKeys kFrail{{"FrontArmor", 1}, {"TipScene", 1}, {"BoughtHealth", -6}};
const app_test::SavedKeys kTopLevel{{"FrontArmor", 1}, {"TipScene", 1}, {"LevelExp", 90}};
constexpr int kMatchFrames = 6000;

void WithKillCam(engine::World& world) {
    KillCam::InstallIn(world, app::JournalRecorder::InstallIn(world, 1));
}

// A match journaled in a folder of its own, with a kill-cam.
struct KillCamMatch {
    fs::path folder;
    SteppedMatch match;
    KillCam* killCam;

    KillCamMatch(const app_test::SavedKeys& keys, const std::string& name)
        : folder(Folder(name)), match(1, keys, folder, &WithKillCam), killCam(match.world.FindSystem<KillCam>()) {}
    ~KillCamMatch() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    static fs::path Folder(const std::string& name) {
        const fs::path folder = fs::path(::testing::TempDir()) / ("blockwreck-killcam-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        return folder;
    }
    // Steps until the kill-cam plays; false if the match never got there.
    bool UntilKillCam() {
        for (int i = 0; i < kMatchFrames && !killCam->playing(); ++i) match.Step();
        return killCam->playing();
    }
    const game::ParentCalculater* Car(engine::World& world, const std::string& name) {
        world.MakeCurrent();
        for (const auto& root : game::GameManager::Instance()->PlayerS)
            if (root && root->name() == name) return root->Get<game::ParentCalculater>();
        return nullptr;
    }
};

struct Ending {
    const char* name;
    const app_test::SavedKeys* keys;
    bool playerKnockedOut;
};

class KillCamEndings : public testing::TestWithParam<Ending> {};

// The match ends with a knock-out: its world stands still while the second world plays the
// last seconds over, reaching the very state of the final hit with the two cars framed, slows
// down for it, ends by itself, and the match goes on to its result panel as before.
TEST_P(KillCamEndings, PlaysTheEndAgainAndEndsByItself) {
    KillCamMatch m(*GetParam().keys, GetParam().name);
    ASSERT_NE(m.killCam, nullptr);
    ASSERT_TRUE(m.UntilKillCam());
    engine::World& match = m.match.world;
    app::KillCamWorld* replay = m.killCam->replay();
    ASSERT_NE(replay, nullptr);

    const game::ParentCalculater* victim = m.Car(match, m.killCam->victim());
    const game::ParentCalculater* killer = m.Car(match, m.killCam->killer());
    ASSERT_NE(victim, nullptr);
    ASSERT_NE(killer, nullptr);
    EXPECT_TRUE(victim->_dieForUi);
    EXPECT_FALSE(killer->_dieForUi);
    EXPECT_EQ(victim->mainPlayer, GetParam().playerKnockedOut);
    EXPECT_EQ(replay->journaled() - replay->played(), KillCam::kBehindFrames) << "it starts four seconds back";
    ASSERT_NE(replay->shot(), nullptr);
    auto carOf = [](const engine::Ref<engine::Entity>& body) {
        const auto* car = body ? body->GetInParent<game::ParentCalculater>() : nullptr;
        return car ? car->entity().name() : std::string();
    };
    EXPECT_EQ(carOf(replay->shot()->victim), m.killCam->victim()) << "the camera frames the victim";
    EXPECT_EQ(carOf(replay->shot()->killer), m.killCam->killer()) << "and the killer";

    const int64_t frozenAt = match.time().frameCount;
    const uint64_t finalHit = app::MatchDigest::Of(match);
    const int64_t end = replay->journaled();
    int frames = 0;
    bool sawFinalHit = false;
    while (m.killCam->playing() && frames < 2000) {
        m.match.Step();
        ++frames;
        if (!m.killCam->playing()) break;
        if (replay->played() == end && !sawFinalHit) {
            sawFinalHit = true;
            EXPECT_EQ(app::MatchDigest::Of(replay->world()), finalHit) << "the replay reaches the match's state";
            match.MakeCurrent();
        }
    }
    EXPECT_TRUE(sawFinalHit);
    EXPECT_FALSE(m.killCam->lastSkipped());
    const int64_t slow = KillCam::kSlowFrames + KillCam::kAfterFrames;
    EXPECT_EQ(frames, KillCam::kBehindFrames - KillCam::kSlowFrames + 2 * slow) << "half speed from the final hit on";
    EXPECT_EQ(match.time().frameCount, frozenAt) << "the match stood still";
    EXPECT_TRUE(m.killCam->spent());

    // The match's own results follow, as without a kill-cam, and only its own events were sent.
    for (int i = 0; i < 120; ++i) m.match.Step();
    EXPECT_EQ(m.killCam->shown(), 1);
    const auto& events = match.System<engine::ServicesSystem>().analytics().Events();
    EXPECT_EQ(events.size(), 2u) << "one start, one end: the replay sent none";
}

INSTANTIATE_TEST_SUITE_P(Endings, KillCamEndings,
                         testing::Values(Ending{"player", &kFrail, true}, Ending{"lastBot", &kTopLevel, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// SKIP is pressed where it shows: the kill-cam stops at once and the match plays on.
TEST(KillCamTest, SkipEndsItAtOnce) {
    KillCamMatch m(kFrail, "skip");
    ASSERT_TRUE(m.UntilKillCam());
    for (int i = 0; i < 30; ++i) m.match.Step();
    app::KillCamWorld* replay = m.killCam->replay();
    ASSERT_NE(replay, nullptr);
    replay->world().MakeCurrent();
    const engine::Entity* skip = replay->world().scene().Find("Skip");
    ASSERT_NE(skip, nullptr);
    const auto at = app::VisiblePoint(replay->world().System<engine::UiSystem>(), *skip, {0.5f, 0.5f});
    ASSERT_TRUE(at.has_value());
    EXPECT_FALSE(replay->SkipAt({1, 1})) << "a tap elsewhere does not skip";
    auto& input = m.match.world.System<engine::InputSystem>();
    input.InjectPointerDown(*at);
    m.match.Step();
    EXPECT_FALSE(m.killCam->playing());
    EXPECT_TRUE(m.killCam->lastSkipped());
    const int64_t resumed = m.match.world.time().frameCount;
    input.InjectPointerUp(*at);
    m.match.Step();
    EXPECT_EQ(m.match.world.time().frameCount, resumed + 1) << "the match runs again";
}

// With the kill-cam shown, the match's own frames are the frames of the same match played
// without one: the second world takes nothing from it.
TEST(KillCamTest, TheMatchPlaysAsWithoutIt) {
    KillCamMatch m(kFrail, "digests");
    ASSERT_TRUE(m.UntilKillCam());
    while (m.killCam->playing()) m.match.Step();
    for (int i = 0; i < 240; ++i) m.match.Step();
    SteppedMatch plain(1, kFrail);
    while (plain.world.time().frameCount < m.match.world.time().frameCount) plain.Step();
    EXPECT_EQ(m.match.trail->digests, plain.trail->digests);
    m.match.world.MakeCurrent();
    const auto withKillCam = m.match.world.System<engine::ServicesSystem>().prefs().Keys();
    plain.world.MakeCurrent();
    EXPECT_EQ(withKillCam, plain.world.System<engine::ServicesSystem>().prefs().Keys());
}

// Following the match costs the match no allocation: the second world plays as the first does,
// and the journal's frames go into room made for them.
TEST(KillCamTest, FollowingAllocatesNothing) {
    if (!testing_support::AllocationCounter::available()) GTEST_SKIP() << "the sanitizer keeps its own allocator";
    KillCamMatch m(kTopLevel, "allocations");
    // Past the countdown, and past the second world's first frames (it tops up its pools then).
    while (m.match.world.time().frameCount < 900) m.match.Step();
    long long allocations = 0;
    int64_t firstAllocating = -1;
    for (int i = 0; i < 20 * 60 && !m.killCam->playing(); ++i) {
        const testing_support::AllocationCounter counter;
        m.match.Step();
        if (counter.count() > 0 && firstAllocating < 0) firstAllocating = m.match.world.time().frameCount;
        allocations += m.killCam->playing() ? 0 : counter.count();
    }
    ASSERT_NE(m.killCam->replay(), nullptr);
    EXPECT_GT(m.killCam->replay()->played(), 600) << "the second world was following";
    EXPECT_EQ(allocations, 0) << "first at frame " << firstAllocating;
}

}  // namespace
