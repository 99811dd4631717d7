#include <gtest/gtest.h>

#include <cstddef>

#include "app/autopilot/Autopilot.h"
#include "combat/ParentCalculater.h"
#include "flow/FlowWorld.h"
#include "flow/GameManager.h"
#include "flow/PrefsKeys.h"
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

// A match proper spawns bullets, numbers, explosions and flying coins, starts hundreds of
// flights and lays out the HUD, all from storage made while the arena loaded and counted
// down: a frame that allocates is a hitch on a phone.
TEST(ArenaAllocation, TheMatchProperDoesNotAllocate) {
    if (!AllocationCounter::available()) GTEST_SKIP() << "the sanitizer keeps its own allocator";
    flow_test::FlowWorld w(game::BuildList(), 1);
    // A returning player: past the tutorial, a saw bought, a coin count already saved.
    engine::Prefs::SetInt(game::keys::FrontArmor, 1);
    engine::Prefs::SetInt(game::keys::TipScene, 1);
    engine::Prefs::SetInt(game::keys::CollectCoin, 0);
    w.world.System<engine::InputSystem>();
    w.world.System<engine::RenderSystem>();
    app::Autopilot autopilot(w.world);
    w.Start(kArena);
    auto frame = [&] {
        autopilot.Update();
        w.world.RunFrame(1.0f / 60.0f);
    };
    while (w.world.time().time < kCountdown + 1) frame();
    ASSERT_TRUE(game::GameManager::Instance()->CheckState(game::GameState::Play));

    const size_t knockedBefore = KnockedOff();
    long long allocations = 0;
    int firstAllocating = -1;
    for (int i = 0; i < 30 * 60 && game::GameManager::Instance()->CheckState(game::GameState::Play); ++i) {
        const AllocationCounter counter;
        frame();
        if (counter.count() > 0 && firstAllocating < 0) firstAllocating = i;
        allocations += counter.count();
    }
    EXPECT_GT(KnockedOff(), knockedBefore + 100) << "the stretch saw too few hits to show anything";
    EXPECT_EQ(allocations, 0) << "first at frame " << firstAllocating
                              << " of the stretch; the match bench with BLOCKWRECK_TRACE_ALLOCS=1 shows where";
}

}  // namespace
