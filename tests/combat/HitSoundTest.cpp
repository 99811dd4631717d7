#include <gtest/gtest.h>

#include "combat/SmallCar.h"
#include "flow/SoundManager.h"
#include "support/GameSoundRig.h"
#include "support/TestWorld.h"
#include "weapons/Weapon.h"

using namespace combat_test;

namespace {

using game::GameSound;

// The player's saw on a car of 651 details: a critical hit knocks 199 off in one frame,
// which is heard as a shower of a few knocks, and a bullet's 20 the same way.
TEST(HitSoundTest, ACriticalHitIsAShowerOfKnocksNotOneHundredAndNinetyNine) {
    SmallCar victim, attacker;
    engine::Entity* saw = nullptr;
    testing_support::TestWorld t([&](engine::Scene& s) {
        AddGameManager(s);
        game::SoundManager::AddTo(s, GameSound::ArenaMusic);
        victim = BuildSmallCar(s, "Bot", 651, false, {0, 0, 0}, 2);
        attacker = BuildSmallCar(s, "Car A", 4, true, {0, 0, 20});
        saw = s.CreateEntity("Saw", attacker.body);
        saw->Add<game::Weapon>()->mainCarsSaw = true;
    });
    testing_support::GameSoundRig sound(t.world);
    // This car's details lie in a row 650 units long: all within hearing here.
    sound.audio.listener().maxDistance = 1e4f;
    t.Step();
    t.StepSeconds(1.1);
    victim.car->RemoveFunction(attacker.root, victim.zone, saw);
    EXPECT_EQ(victim.attached(), 651 - 199);
    EXPECT_EQ(sound.Knocks(), 8);
    EXPECT_LE(sound.audio.mixer()->activeVoices(), engine::AudioSystem::kVoices);

    t.Step();
    victim.car->BulletRemove(attacker.root, victim.zone);
    EXPECT_EQ(sound.Knocks(), 16);
}

}  // namespace
