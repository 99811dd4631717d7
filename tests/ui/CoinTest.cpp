/*
 * Checks what a coin does when a collider touches it. The tests hand a collider straight to
 * OnTriggerContact, so no car has to move into the coin. A collider tagged "Player" takes it: the
 * ledger gains a level coin, the coin's own collider goes off, the animation and the optional
 * extras start, and the entity is destroyed shortly after. An untagged collider leaves the coin as
 * it was.
 */
#include "ui/Coin.h"

#include <gtest/gtest.h>

#include <memory>

#include "flow/CoinManager.h"
#include "flow/FlowWorld.h"
#include "flow/GameManagerRig.h"
#include "flow/PrefsKeys.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/Prefs.h"

namespace {

using engine::HapticPreset;

// A coin with its model's pick-up animation, a "+1" and an effect template, the game
// manager rig, and two colliders to touch it with: one tagged "Player", one not.
struct CoinWorld {
    flow_test::GameManagerRig rig;
    game::Coin* coin = nullptr;
    engine::Animator* animator = nullptr;
    engine::Entity* text = nullptr;
    engine::Entity* effect = nullptr;
    engine::BoxCollider* player = nullptr;
    engine::BoxCollider* bot = nullptr;
    // The world is the last member, so the pointers above are initialised before its build
    // callback can write to them.
    flow_test::FlowWorld w{[this](engine::Scene& s) {
        rig.Build(s);
        text = s.CreateTemplate("PlusOne");
        effect = s.CreateTemplate("Sparks");
        engine::Entity* e = s.CreateEntity("Coin", nullptr);
        e->transform().SetPosition({3, 1, 4});
        e->Add<engine::BoxCollider>()->SetTrigger(true);
        coin = e->Add<game::Coin>();
        coin->increaseText = text;
        coin->particle = effect;
        coin->showText = true;
        coin->showParticle = true;
        animator = s.CreateEntity("Model", e)->Add<engine::Animator>();
        animator->AddState("Idle", nullptr);
        animator->AddState("CoinPickUp", std::make_shared<engine::AnimationClip>(engine::AnimationClip::ScalePop(0.4f)));
        // The animator is off until the pick-up, so the test can see the contact switch it on.
        animator->SetEnabled(false);
        engine::Entity* car = s.CreateEntity("Body");
        car->SetTag("Player");
        player = car->Add<engine::BoxCollider>();
        bot = s.CreateEntity("Bot")->Add<engine::BoxCollider>();
    }};

    CoinWorld() {
        w.Start();
        w.Step();
    }
    game::CoinManager& ledger() { return *rig.manager->coinManager.get(); }
    // Counts the copies made of a template by name. The template itself is skipped, and a copy has
    // to be a scene root exactly at the coin's position, (3, 1, 4).
    int Copies(const char* name) {
        int n = 0;
        for (engine::Entity* root : w.scene().roots()) {
            if (root->name() == name && !root->isTemplate() && root->transform().position() == engine::Vector3(3, 1, 4))
                ++n;
        }
        return n;
    }
};

TEST(CoinTest, ThePlayersCarTakesItOnceAsAnUnsavedLevelCoin) {
    CoinWorld c;
    // A Ref turns null when its entity is destroyed, whereas c.coin would be left dangling.
    engine::Ref<engine::Entity> coin(&c.coin->entity());
    c.coin->OnTriggerContact(*c.player);
    EXPECT_EQ(c.ledger().LevelCoin(), 1);
    EXPECT_FALSE(engine::Prefs::HasKey(game::keys::Coin));
    EXPECT_EQ(c.w.haptics->Count(HapticPreset::MediumImpact), 1);
    EXPECT_TRUE(c.animator->enabled());
    EXPECT_EQ(c.animator->currentState(), "CoinPickUp");
    EXPECT_FALSE(c.coin->entity().Get<engine::BoxCollider>()->enabled()) << "it cannot be picked twice";
    EXPECT_EQ(c.Copies("PlusOne"), 1);
    EXPECT_EQ(c.Copies("Sparks"), 1);

    // The pop clip lasts 0.4 s; the coin still exists then and is gone by 0.5 s.
    c.w.StepSeconds(0.4);
    EXPECT_TRUE(coin.get());
    c.w.StepSeconds(0.1);
    EXPECT_FALSE(coin.get()) << "gone 0.45 s after the contact";
}

TEST(CoinTest, OtherCarsAndHiddenExtrasLeaveItAlone) {
    CoinWorld c;
    c.coin->OnTriggerContact(*c.bot);
    c.w.StepSeconds(0.5);
    EXPECT_EQ(c.ledger().LevelCoin(), 0);
    EXPECT_TRUE(c.coin->entity().Get<engine::BoxCollider>()->enabled());
    EXPECT_EQ(c.w.haptics->Total(), 0);

    // The bot left the coin in place, so the same one can be taken now. With both extras off it
    // still counts.
    c.coin->showText = false;
    c.coin->showParticle = false;
    c.coin->OnTriggerContact(*c.player);
    EXPECT_EQ(c.ledger().LevelCoin(), 1);
    EXPECT_EQ(c.Copies("PlusOne") + c.Copies("Sparks"), 0);
}

}  // namespace
