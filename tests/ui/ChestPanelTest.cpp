/*
 * Plays the chest room in a whole flow world and checks what happens to keys, prizes and replays.
 * RoomWorld builds the scene, saves known balances and opens the room; the tests then call the
 * panel's own methods, such as ChooseChest and NoThanks, and move the clock on in steps. Timing
 * carries the checks: a prize is paid 2.9 s after its tap, so the waits stop just short of that
 * moment and then just past it. Results are read from the prefs, the ledger and the scene load
 * count.
 */
#include "ui/ChestPanel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "flow/CoinManager.h"
#include "flow/FlowWorld.h"
#include "flow/GameManagerRig.h"
#include "flow/PrefsKeys.h"
#include "platform/anim/Animator.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiSystem.h"
#include "scenes/rewards/ChestRoom.h"
#include "ui/ChestUI.h"
#include "ui/Prize.h"

namespace {

using engine::Prefs;
using game::ChestPanel;
using game::ChestUI;
namespace keys = game::keys;

// The arena's chest room with `chests` chests over the game manager rig, opened after the
// first frame as the leaderboard's Continue does. "Coin" (energy) starts at 5, "CollectCoin" at 100.
struct RoomWorld {
    // The rig and the panel pointer are declared before w, so they are initialised before its
    // build callback can fill them, and they outlive the world that uses them.
    flow_test::GameManagerRig rig;
    engine::Entity* panel = nullptr;
    flow_test::FlowWorld w;

    explicit RoomWorld(int chests, uint32_t seed = 1)
        : w(
              [this, chests](engine::Scene& s) {
                  rig.Build(s);
                  panel = game::rewards::ChestRoom::Build(s, chests);
              },
              "Arena", seed) {
        w.world.System<engine::UiSystem>();
        // The balances are saved before Start, so the scene finds them from its first frame on.
        Prefs::SetInt(keys::Coin, 5);
        Prefs::SetInt(keys::CollectCoin, 100);
        w.Start();
        w.Step();
        panel->SetActive(true);
        w.Step();
    }
    ChestPanel& room() { return *panel->Get<ChestPanel>(); }
    ChestUI& chest(int i) { return *room().chests[static_cast<size_t>(i)].get(); }
    game::CoinManager& ledger() { return *rig.manager->coinManager.get(); }
    bool Reacts(int i) { return chest(i).button()->IsInteractable(); }
    int loads() { return w.world.sceneLoadCount(); }
    // Taps as the chest's button does, then lets the buttons react again.
    void Tap(int i) {
        // Three taps in a row begin at 0, 0.55 and 1.1 s, so the first prize, due at 2.9 s, is
        // still counting when the last key goes.
        room().ChooseChest(i);
        w.StepSeconds(0.55);
    }
    // Reads the "state" number of a key icon's animator: 1 once the key is used, 0 after a reset.
    int KeyState(int i) { return room().keys[static_cast<size_t>(i)].get()->Get<engine::Animator>()->GetInteger("state"); }
};

TEST(ChestPanelTest, ThreeChestsOpenWithThreeKeysAndTheRoomReplaysOnceEveryPrizeIsPaid) {
    RoomWorld r(3);
    EXPECT_EQ(std::count(r.room().prizePositions().begin(), r.room().prizePositions().end(), 1), 1)
        << "one best prize";
    // The world has already loaded its arena, so replays are counted from this value.
    const int loadsBefore = r.loads();

    r.Tap(0);
    EXPECT_EQ(r.room().keysLeft(), 2);
    EXPECT_EQ(r.KeyState(2), 1) << "the last key icon is used first";
    EXPECT_TRUE(r.Reacts(1));
    r.Tap(1);
    // Tap would run on for 0.55 s. Calling the panel directly lets the two waits below, 2.85 s and
    // 0.1 s, be measured from this very tap and end at 2.95 s.
    r.room().ChooseChest(2);
    EXPECT_TRUE(r.room().AllChestsUnlocked());
    r.w.StepSeconds(2.85);
    EXPECT_EQ(r.loads(), loadsBefore) << "the replay waits for the last prize, counted 2.9 s after its tap";
    EXPECT_FALSE(Prefs::HasKey(keys::Key));

    int prizes = 0;
    // The amounts are read before the reload, since the prizes belong to the scene it replaces.
    for (int i = 0; i < 3; ++i) prizes += r.chest(i).shownPrize()->Get<game::Prize>()->coin;
    r.w.StepSeconds(0.1);
    EXPECT_EQ(r.loads(), loadsBefore + 1);
    // The default of -1 tells a saved 0 from a key that is still missing.
    EXPECT_EQ(Prefs::GetInt(keys::Key, -1), 0);
    EXPECT_EQ(Prefs::GetInt(keys::CollectCoin), 100 + prizes) << "every prize is paid before the reload";
    EXPECT_EQ(Prefs::GetInt(keys::Coin), 5);
}

TEST(ChestPanelTest, OutOfKeysShowsTheOfferThatGivesThreeKeysOrTheDeclineThatReplays) {
    RoomWorld r(5);
    for (int i = 0; i < 3; ++i) r.Tap(i);
    EXPECT_EQ(r.room().keysLeft(), 0);
    EXPECT_FALSE(r.Reacts(3)) << "no key, no tap";
    engine::Entity* offer = r.room().additionalKeyButton.get();
    engine::Entity* decline = r.room().noThanksButton.get();
    EXPECT_FALSE(offer->activeSelf());
    // The offer comes with a delay: hidden 0.55 s after the third tap, it has to show by 1.05 s.
    r.w.StepSeconds(0.5);
    EXPECT_TRUE(offer->activeSelf());
    EXPECT_TRUE(decline->activeSelf());
    EXPECT_FALSE(r.room().keysContainer.get()->activeSelf());
    EXPECT_EQ(r.room().keysContainer.get()->Get<engine::CanvasGroup>()->alpha, 0);

    r.room().CallbackHandler();
    EXPECT_EQ(r.room().keysLeft(), 3);
    r.w.Step();
    EXPECT_TRUE(r.Reacts(3)) << "the buttons react again at once";
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_TRUE(r.room().keysContainer.get()->activeSelf());
    EXPECT_EQ(r.KeyState(0), 0) << "the keys were reset";
    r.w.StepSeconds(0.5);
    EXPECT_EQ(r.room().keysContainer.get()->Get<engine::CanvasGroup>()->alpha, 1);
    for (const auto& key : r.room().keys) EXPECT_EQ(key.get()->transform().localScale(), engine::Vector3(1));

    const int loadsBefore = r.loads();
    r.Tap(3);
    r.room().NoThanks();
    r.w.Step();
    EXPECT_EQ(r.loads(), loadsBefore) << "declining waits for the prizes still to count";
    // Tap already ran 0.55 s, so this wait ends about 2.95 s after chest 3 was tapped, just past
    // its payment at 2.9 s.
    r.w.StepSeconds(2.4);
    EXPECT_EQ(r.loads(), loadsBefore + 1);
}

TEST(ChestPanelTest, TapsOnAnOpenChestOrWithoutKeysChangeNothing) {
    RoomWorld r(5);
    r.Tap(0);
    r.Tap(0);
    EXPECT_EQ(r.room().keysLeft(), 2) << "an open chest uses no key";
    r.Tap(1);
    r.Tap(2);
    // A call past the buttons (they no longer react) must not use a fourth key.
    r.room().ChooseChest(3);
    // Indexes outside the five chests must pass without effect too.
    r.room().ChooseChest(-1);
    r.room().ChooseChest(99);
    EXPECT_EQ(r.room().keysLeft(), 0);
    EXPECT_FALSE(r.chest(3).IsOpenned());
}

TEST(ChestPanelTest, DecliningTwiceReplaysOnce) {
    RoomWorld r(5);
    const int loadsBefore = r.loads();
    r.room().NoThanks();
    r.room().NoThanks();
    // No prize is counting here, so the reload comes within three frames; a second one would raise
    // the count by 2.
    r.w.Step(3);
    EXPECT_EQ(r.loads(), loadsBefore + 1);
    EXPECT_EQ(Prefs::GetInt(keys::CollectCoin), 100);
}

TEST(ChestPanelTest, ANormalPrizeDrawsFromItsRangeAndIsPaidIntoTheCoinsTheCounterShows) {
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        RoomWorld r(5, seed);
        // Finds the first chest without the best prize. The search ends because one position at
        // most holds 1.
        int normal = 0;
        while (r.room().prizePositions()[static_cast<size_t>(normal)] == 1) ++normal;
        game::Prize* prize = r.chest(normal).shownPrize()->Get<game::Prize>();
        // The range is set before the tap so that the draw uses it. Its upper end is left out: 10
        // to 20 gives 10 to 19.
        prize->minRange = 10;
        prize->maxRange = 20;
        r.room().ChooseChest(normal);
        r.w.StepSeconds(1.05);
        ASSERT_TRUE(prize->entity().activeSelf());
        EXPECT_GE(prize->coin, 10);
        EXPECT_LE(prize->coin, 19);
        EXPECT_EQ(prize->coinText.get()->text, std::to_string(prize->coin));
        // At 1.05 + 1.8 = 2.85 s after the tap nothing is paid yet; 0.2 s more passes the 2.9 s
        // mark.
        r.w.StepSeconds(1.8);
        EXPECT_EQ(r.ledger().LevelCoin(), 0);
        EXPECT_EQ(r.room().coinText.get()->text, "100");
        r.w.StepSeconds(0.2);
        EXPECT_EQ(r.ledger().LevelCoin(), prize->coin);
        EXPECT_EQ(Prefs::GetInt(keys::CollectCoin), 100 + prize->coin);
        EXPECT_EQ(r.room().coinText.get()->text, std::to_string(100 + prize->coin)) << "the counter rises as it lands";
        EXPECT_EQ(Prefs::GetInt(keys::Coin), 5);
    }
}

}  // namespace
