#include <gtest/gtest.h>

#include <cstddef>

#include "app/autopilot/Autopilot.h"
#include "combat/ParentCalculater.h"
#include "flow/FlowWorld.h"
#include "flow/GameManager.h"
#include "flow/PrefsKeys.h"
#include "flow/Setting.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/Prefs.h"
#include "scenes/BuildList.h"
#include "support/AllocationCounter.h"

namespace {

using flow_test::kArena;
using flow_test::kCountdown;
using testing_support::AllocationCounter;

// Knocked-off details of the whole line-up: the stretch must see hits and deaths, or it
// shows nothing.
size_t KnockedOff() {
    size_t knocked = 0;
    for (const auto& car : game::GameManager::Instance()->PlayerS) {
        if (const engine::Entity* root = car.get()) knocked += root->Get<game::ParentCalculater>()->_removedObjectList.size();
    }
    return knocked;
}

bool Playing() {
    const game::GameManager* manager = game::GameManager::Instance();
    return manager && manager->CheckState(game::GameState::Play);
}

// A match proper spawns bullets, numbers, explosions and flying coins, starts hundreds of
// flights, shows the HUD and the off-screen markers and pays the first coins, all from
// storage made while the arena loaded and counted down: a frame that allocates is a hitch on
// a phone. The stretch starts with the frame the countdown hands over to Play.
// With colour-blind cues on, the off-screen markers draw a letter over the number in a smaller font.
class ArenaAllocation : public ::testing::TestWithParam<bool> {};

TEST_P(ArenaAllocation, TheMatchProperDoesNotAllocate) {
    if (!AllocationCounter::available()) GTEST_SKIP() << "the sanitizer keeps its own allocator";
    flow_test::FlowWorld w(game::BuildList(), 1);
    // Past the tutorial with a saw bought, but no coin saved yet: the first coin makes its key.
    engine::Prefs::SetInt(game::keys::FrontArmor, 1);
    engine::Prefs::SetInt(game::keys::TipScene, 1);
    engine::Prefs::SetInt(game::settings::ColourBlind.key, GetParam() ? 1 : 0);
    w.world.System<engine::InputSystem>();
    w.world.System<engine::RenderSystem>();
    app::Autopilot autopilot(w.world);
    w.Start(kArena);

    constexpr int kPlayFrames = 30 * 60;
    long long allocations = 0;
    int played = 0, firstAllocating = -1;
    size_t knockedBefore = 0;
    for (int frame = 0; played < kPlayFrames && w.world.time().time < kCountdown + 60; ++frame) {
        autopilot.Update();
        const AllocationCounter counter;
        w.world.RunFrame(1.0f / 60.0f);
        // Counting only once the frame is over: the hand-over to Play happens inside it.
        if (!Playing()) {
            if (played > 0) break;
            continue;
        }
        if (played == 0) knockedBefore = KnockedOff();
        if (counter.count() > 0 && firstAllocating < 0) firstAllocating = played;
        allocations += counter.count();
        ++played;
    }
    EXPECT_GT(played, 60) << "the countdown did not hand over to Play";
    EXPECT_GT(KnockedOff(), knockedBefore + 100) << "the stretch saw too few hits to show anything";
    EXPECT_GT(engine::Prefs::GetInt(game::keys::CollectCoin, 0), 0) << "no coin was paid in the stretch";
    EXPECT_EQ(allocations, 0) << "first at frame " << firstAllocating
                              << " of the match proper; the match bench with BLOCKWRECK_TRACE_ALLOCS=1 shows where";
}

INSTANTIATE_TEST_SUITE_P(Cues, ArenaAllocation, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "ColourBlind" : "Plain"; });

}  // namespace
