#include <gtest/gtest.h>

#include <cmath>

#include "combat/DetectParent.h"
#include "combat/ParentCalculater.h"
#include "flow/FlowWorld.h"
#include "flow/GameManager.h"
#include "movement/BothMovingV2.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/BuildList.h"
#include "weapons/Weapon.h"

namespace {

using engine::Vector3;
using game::ParentCalculater;

constexpr int kArena = 2;
constexpr double kCountdown = 3.2;

struct ArenaShove : flow_test::FlowWorld {
    ArenaShove() : FlowWorld(game::BuildList(), 7) {
        Start(kArena);
        StepSeconds(kCountdown + 0.5);
    }
    ParentCalculater& car(size_t i) { return *game::GameManager::Instance()->PlayerS[i]->Get<ParentCalculater>(); }
    // The saw of `attacker` touches a zone of `victim`, with the attacker's body placed
    // `offset` from the victim's.
    void SawTouches(ParentCalculater& attacker, ParentCalculater& victim, Vector3 offset) {
        attacker.body->transform().SetPosition(victim.body->transform().position() + offset);
        engine::BoxCollider* zone = victim.detectedParent->Get<game::DetectParent>()->colliders.front().get();
        attacker._saw->Get<game::Weapon>()->OnTriggerContact(*zone);
    }
};

// A bot's saw shoves another bot as far as the same shove moves the player's car (about a
// unit), across the x axis, and the shoved bot drives on from the navigation mesh.
TEST(ArenaShoveTest, ASawHitShovesABotOverTheNavigationMeshAsItShovesThePlayersCar) {
    ArenaShove w;
    ParentCalculater& attacker = w.car(2);
    ParentCalculater& bot = w.car(1);
    const Vector3 before = bot.body->transform().position();
    w.SawTouches(attacker, bot, {-3, 0, 0});
    ASSERT_TRUE(attacker._saw->Get<game::Weapon>()->forced) << "the contact counted";
    w.StepSeconds(0.5);
    const Vector3 shoved = bot.body->transform().position();
    EXPECT_GT(shoved.x - before.x, 0.8f) << "pushed away from the attacker";
    EXPECT_LT(shoved.x - before.x, 1.6f);
    EXPECT_LT(std::abs(shoved.z - before.z), 0.1f) << "along x only";
    w.StepSeconds(1);
    auto* agent = bot.body->Get<engine::NavAgent>();
    EXPECT_TRUE(agent->enabled());
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_EQ(bot.body->Get<game::BothMovingV2>()->knockBack(), Vector3(0));
}

}  // namespace
