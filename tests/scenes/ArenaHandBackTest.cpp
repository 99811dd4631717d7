/*
 * Knocks details off the player's car, gets them back in two ways, and checks that their local
 * scale is unchanged. The first return comes from killing a bot, the second from a pickup. Both
 * phases share one match and one reference scale, read before any damage, and the simulated waits
 * between steps let flights and shrinking finish before anything is judged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "combat/HealthPoint.h"
#include "combat/ParentCalculater.h"
#include "flow/FlowWorld.h"
#include "flow/GameManager.h"
#include "scenes/BuildList.h"
#include "weapons/Weapon.h"

namespace {

using game::ParentCalculater;

using flow_test::kArena;
using flow_test::kCountdown;
// A knocked-off detail's flight and landing shrink.
constexpr double kFlightAndShrink = 0.8 + 2 + 0.5;

struct ArenaHandBack : flow_test::FlowWorld {
    ArenaHandBack() : FlowWorld(game::BuildList(), 8) {
        Start(kArena);
        // Only the test takes the player's details: a bot chasing it would saw off more.
        for (const auto& root : game::GameManager::Instance()->PlayerS) {
            ParentCalculater* car = root->Get<ParentCalculater>();
            if (!car->mainPlayer) car->_saw->Get<game::Weapon>()->SetEnabled(false);
        }
        // 3.2 s of countdown plus half a second, so the tests begin inside Play.
        StepSeconds(kCountdown + 0.5);
    }
    ParentCalculater& car(size_t i) { return *game::GameManager::Instance()->PlayerS[i]->Get<ParentCalculater>(); }
    // Every attached detail of `c` at the scale its first detail was built with.
    static int OutOfScale(const ParentCalculater& c, engine::Vector3 built) {
        int wrong = 0;
        // Empty entries are skipped; each remaining mismatch adds one, so 0 means every attached
        // detail kept its scale.
        for (const auto& d : c._mainList) wrong += d && d->transform().localScale() != built;
        return wrong;
    }
};

TEST(ArenaHandBackTest, DetailsHandedBackByAKillAndByAPickupKeepTheScaleTheyWereBuiltWith) {
    ArenaHandBack w;
    ParentCalculater& player = w.car(0);
    ParentCalculater& bot = w.car(1);
    ASSERT_TRUE(player.mainPlayer);
    const engine::Vector3 built = player._mainList.front()->transform().localScale();
    // The scale has to differ from 1, or a detail wrongly reset to unit scale would still pass.
    ASSERT_LT(built.x, 0.5f) << "arena details are small blocks";

    // Lost details land and shrink to nothing before they come back.
    for (int i = 0; i < 3; ++i) player.BulletRemove(&bot.entity(), nullptr);
    // Three hits cost 60 details, 20 a hit on average. An exact count holds only because the bots'
    // saws are off.
    ASSERT_EQ(player._removedObjectList.size(), 60u);
    w.StepSeconds(kFlightAndShrink);
    while (!bot._dieForUi) bot.BulletRemove(&player.entity(), nullptr);
    w.StepSeconds(2);
    ASSERT_TRUE(player._removedObjectList.empty()) << "the kill handed every lost detail back";
    EXPECT_EQ(w.OutOfScale(player, built), 0);

    for (int i = 0; i < 2; ++i) player.BulletRemove(&w.car(2).entity(), nullptr);
    w.StepSeconds(kFlightAndShrink + 8);
    std::vector<game::HealthPoint*> pickups;
    for (engine::Entity* root : w.scene().roots()) root->GetAllInChildren(pickups);
    game::HealthPoint* pickup = nullptr;
    for (game::HealthPoint* p : pickups) {
        // A pickup qualifies when it is active and its pixelParent still has children; with
        // several, the last one found is used.
        if (p->isActiveAndEnabled() && p->pixelParent && p->pixelParent->childCount() > 0) pickup = p;
    }
    ASSERT_NE(pickup, nullptr) << "a pickup is in play";
    const size_t lost = player._removedObjectList.size();
    // Putting the pickup on its own target brings about the contact without steering a car.
    pickup->transform().SetPosition(pickup->target->transform().position());
    w.StepSeconds(2);
    ASSERT_LT(player._removedObjectList.size(), lost) << "the pickup handed details back";
    EXPECT_EQ(w.OutOfScale(player, built), 0);
}

}  // namespace
