/*
 * Plays whole garage visits with the automatic shopper and checks what it bought. Each visit
 * starts from saved prefs, loads the upgrade scene, then alternates a shopper update with a world
 * frame until the scene changes. The outcome is read back from the prefs as parts, health steps
 * and coins left.
 */
#include "app/lab/Shopper.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/services/Prefs.h"
#include "platform/services/ServicesSystem.h"
#include "scenes/BuildList.h"

namespace {

using engine::Prefs;

struct Visit {
    const char* what;
    std::vector<std::pair<std::string, int>> saved;
    int sideShield, boughtHealth, coins;
};

// A garage visit of the career player, from its arrival until it presses PLAY: parts come
// first, and the coins left over go to health steps (300, then 600).
TEST(Shopper, FitsTheUnlockedPartsFirstThenBuysHealthWithTheCoinsLeft) {
    // The coins trace as follows: 1000 - 300 - 600 leaves 100 after two health steps; 1000 - 300
    // for the armour - 300 for one step leaves 400, short of the 600 for the next; 299 does not
    // reach the first step.
    const Visit visits[] = {
        {"every unlocked part fitted", {{"Level", 1}, {"FrontArmor", 1}, {"CollectCoin", 1000}}, 0, 2, 100},
        {"the armour first, 3 energy for 300 coins", {{"Level", 2}, {"FrontArmor", 1}, {"CollectCoin", 1000}}, 1, 1, 400},
        {"too few coins for a step", {{"Level", 1}, {"FrontArmor", 1}, {"CollectCoin", 299}}, 0, 0, 299},
    };
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.what);
        // Each row gets a world of its own, so purchases from one visit do not count in the next.
        engine::World world(engine::WorldOptions{1});
        auto& services = world.System<engine::ServicesSystem>();
        for (const auto& [key, value] : v.saved) services.prefs().SetInt(key, value);
        services.prefs().SetInt("TipScene", 1);
        services.prefs().SetInt("startedBuy", 1);
        world.System<engine::InputSystem>();
        world.SetBuildList(game::BuildList());
        app::Shopper shopper(world);
        world.LoadSceneNow(world.SceneIndexOf("Upgrade"));
        shopper.Begin();
        // The cap is 5400 frames, 90 seconds of game time, so a shopper that never leaves fails
        // the check below instead of hanging the test.
        for (int frame = 0; frame < 60 * 90 && world.scene().name() == "Upgrade"; ++frame) {
            shopper.Update();
            world.RunFrame(1.0f / 60);
        }
        EXPECT_NE(world.scene().name(), "Upgrade") << "the visit ends with PLAY";
        EXPECT_EQ(Prefs::GetInt("SideShield"), v.sideShield);
        EXPECT_EQ(Prefs::GetInt("BoughtHealth"), v.boughtHealth);
        EXPECT_EQ(Prefs::GetInt("CollectCoin"), v.coins);
    }
}

}  // namespace
