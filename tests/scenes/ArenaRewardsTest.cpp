/*
 * Plays short arena matches and checks what they pay: track coins, the rank reward and chest
 * prizes, both as saved in Prefs and as shown on screen. The RewardsArena fixture saves the
 * starting values first, then loads the arena, and offers helpers that shorten the clock and touch
 * coins. Tests press the real buttons frame by frame and take a rise in the scene load count as
 * the sign that the player has left. Coins are saved under CollectCoin and energy under Coin, so
 * the two must not be mixed up.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "combat/ParentCalculater.h"
#include "combat/TimerText.h"
#include "cosmetics/SkinManager.h"
#include "flow/CoinManager.h"
#include "flow/FlowWorld.h"
#include "flow/GameManager.h"
#include "flow/PanelManager.h"
#include "flow/PrefsKeys.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "scenes/BuildList.h"
#include "scenes/GameManagerFactory.h"
#include "platform/physics/Collider.h"
#include "ui/ChestPanel.h"
#include "ui/ChestUI.h"
#include "ui/Coin.h"
#include "ui/Prize.h"
#include "ui/Standings.h"
#include "ui/UICoin.h"

namespace {

using game::GameManager;
namespace keys = game::keys;

using flow_test::kArena;

struct RewardsArena : flow_test::FlowWorld {
    explicit RewardsArena(std::initializer_list<std::pair<const char*, int>> saved = {}) : FlowWorld(game::BuildList()) {
        world.System<engine::UiSystem>();
        // Saved values go in before Start, because the scene reads them while it sets itself up;
        // written later, they would miss that.
        for (const auto& [key, value] : saved) engine::Prefs::SetInt(key, value);
        Start(kArena);
        Step();
    }
    GameManager& manager() { return *GameManager::Instance(); }
    game::PanelManager& panels() { return *manager().panelManager; }
    // Looks only at the scene's roots and passes over templates, so the result is a live entity.
    // It gives null when no root matches.
    engine::Entity* Spawned(const char* name) {
        for (engine::Entity* root : scene().roots()) {
            if (root->name() == name && !root->isTemplate()) return root;
        }
        return nullptr;
    }
    game::ParentCalculater& player() {
        for (const auto& car : manager().PlayerS) {
            if (car->Get<game::ParentCalculater>()->mainPlayer) return *car->Get<game::ParentCalculater>();
        }
        // Throwing ends the test with a message, where a returned reference to nothing could not
        // be checked by the caller.
        throw std::logic_error("no player car");
    }
    // The match clock: a short match keeps the tests quick.
    void MatchLasts(float seconds) {
        std::vector<game::TimerText*> clocks;
        panels().hudPanel->GetAllInChildren(clocks, true);
        // at() throws if the HUD holds no clock, so a changed layout fails here and not through a
        // bad access.
        clocks.at(0)->totalTime = seconds;
    }
    // Once the HUD is on, the player's car touches `n` track coins it has not met yet.
    void PickUpCoins(int n) {
        StepSeconds(4.2);
        TouchCoins(n);
    }
    // The player car's collider that coins answer to.
    engine::Collider& PlayerCollider() {
        std::vector<engine::Collider*> colliders;
        player().entity().GetAllInChildren(colliders, true);
        for (engine::Collider* c : colliders) {
            if (c->entity().tag() == "Player") return *c;
        }
        throw std::logic_error("no collider tagged Player");
    }
    // The car touches the last `n` track coins, as the physics reports a contact.
    void TouchCoins(int n) {
        engine::Entity* coins = Spawned("Level1")->FindChild("Coins");
        // Goes backwards from the last child. With 10 coins and n = 2 it touches 9 and then 8. A
        // touched coin lingers for 0.45 s, so the child count stays put over the few frames used
        // here.
        for (int i = coins->childCount() - 1; i >= coins->childCount() - n; --i) {
            // The contact is reported directly, so the test does not depend on the car driving
            // over a coin.
            coins->child(i)->Get<game::Coin>()->OnTriggerContact(PlayerCollider());
            Step();
        }
    }
    int FlyingCoinsOn(const engine::Entity& e) {
        int n = 0;
        for (int i = 0; i < e.childCount(); ++i) n += e.child(i)->Get<game::UICoin>() ? 1 : 0;
        return n;
    }
};

TEST(ArenaRewardsTest, ThePlayersCarPicksUpATrackCoinWhoseCoinsFlyToTheCoinReadOut) {
    RewardsArena w;
    w.StepSeconds(4.2);
    ASSERT_TRUE(w.panels().hudPanel->activeSelf());
    engine::Entity* coins = w.Spawned("Level1")->FindChild("Coins");
    // This is the coin TouchCoins(1) will pick. The Ref turns false once the entity is destroyed,
    // so it can be tested afterwards where a raw pointer would dangle.
    engine::Ref<engine::Entity> coin(coins->child(coins->childCount() - 1));
    const int before = w.manager().coinManager->LevelCoin();
    w.TouchCoins(1);
    EXPECT_EQ(w.manager().coinManager->LevelCoin(), before + 1);
    EXPECT_FALSE(coin->Get<engine::Collider>()->enabled()) << "no second contact can count it again";
    // Thirty frames are half a second, just past the 0.45 s the coin lasts.
    w.Step(30);
    EXPECT_FALSE(coin) << "the coin is gone 0.45 s after the pickup";
    engine::Entity* readOut = w.scene().Find("CoinIcon");
    w.StepSeconds(0.6);
    EXPECT_GT(w.FlyingCoinsOn(*readOut), 0) << "the pickup's coins fly into the coin read-out";
    EXPECT_EQ(w.FlyingCoinsOn(*w.panels().hudPanel->FindChild("TotalIcon")), 0) << "not into the energy";
}

// In every skin: a skin dresses the buttons, never the currencies.
TEST(ArenaRewardsTest, CoinsShowAsCoinsAndEnergyAsTheGaragesEnergyIcon) {
    for (int skin : {0, 1, 2}) {
        SCOPED_TRACE("skin " + std::to_string(skin));
        // The two amounts differ, so a read-out wired to the wrong currency would show 4 where
        // about 250 belongs.
        RewardsArena w({{"Coin", 4}, {"CollectCoin", 250}});
        game::SkinManager::Instance()->ChangeSkin(skin);
        w.StepSeconds(4.2);
        const engine::UiImage* energy = w.panels().hudPanel->FindChild("TotalIcon")->Get<engine::UiImage>();
        EXPECT_EQ(energy->sprite, engine::SpriteLibrary::Get("Energy"));
        EXPECT_EQ(w.panels().hudPanel->FindChild("TotalCoins")->Get<engine::Text>()->text, "4");
        EXPECT_EQ(w.scene().Find("CoinIcon")->Get<engine::UiImage>()->sprite, engine::SpriteLibrary::Get("Coin"));
        // The car may meet a track coin on its way.
        const std::string coins = std::to_string(250 + w.manager().coinManager->LevelCoin());
        EXPECT_EQ(w.scene().Find("CoinReadOut")->Get<engine::Text>()->text, coins);

        engine::Entity* room = w.panels().chestPanel.get();
        room->SetActive(true);
        w.Step(2);
        EXPECT_EQ(room->Get<game::ChestPanel>()->coinText.get()->text, coins) << "the chest room counts coins";
        EXPECT_EQ(room->FindChild("CoinCounter")->FindChild("Icon")->Get<engine::UiImage>()->sprite,
                  engine::SpriteLibrary::Get("Coin"));
    }
}

// How the player leaves a match. A win starts at level 9, so the leaderboard opens with the
// level complete panel.
enum class Exit { GarageAtOnce, GarageAfterTheCountUp, ContinueToTheChestRoom, ReplayAtOnce, LostThenGarage };

// One way of leaving, with the scene it must load and whether the chest room must appear on the
// way.
struct ExitCase {
    Exit exit;
    const char* name;
    const char* sceneAfter;
    bool chestRoom;
};

// Presses a results button as its tap does, once it is shown.
bool Press(engine::Entity* button) {
    // Callers press on every frame without looking first: a missing or hidden button is simply not
    // pressed.
    if (!button || !button->activeInHierarchy()) return false;
    button->Get<engine::Button>()->onClick();
    return true;
}

// The reward of the player's rank as the cars stand now.
int RankReward(GameManager& manager) {
    // Ranking works on a copy, so asking for the reward does not reorder the manager's own list.
    std::vector<engine::Ref<engine::Entity>> cars = manager.PlayerS;
    game::Standings::Rank(cars);
    for (size_t i = 0; i < cars.size(); ++i) {
        // The place in the ranked list is the index of the reward: a player ranked third is paid
        // coinCollectable[2].
        if (cars[i]->Get<game::ParentCalculater>()->mainPlayer) return manager.coinCollectable.at(i);
    }
    return 0;
}

// Each case plays a fresh match, waits for its result panel, then presses its way out until a
// scene loads. The saved coins must then equal the starting coins plus pickups, reward and prizes,
// each counted once.
TEST(ArenaRewardsTest, LevelCoinsAndTheRankRewardArePaidOnceWhicheverWayThePlayerLeaves) {
    const ExitCase cases[] = {
        {Exit::GarageAtOnce, "garage as soon as it shows", "Upgrade", false},
        {Exit::GarageAfterTheCountUp, "garage after the count-up", "Upgrade", false},
        {Exit::ContinueToTheChestRoom, "continue to the chest room", "Arena", true},
        {Exit::ReplayAtOnce, "replay on the level complete panel", "Arena", true},
        {Exit::LostThenGarage, "garage after a loss", "Upgrade", false},
    };
    constexpr int kPickups = 2;
    constexpr int kCoinsBefore = 40;
    constexpr int kEnergyBefore = 5;
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        RewardsArena w({{"TipScene", 1},
                      {"startedBuy", 1},
                      {"LevelExp", game::GameManagerFactory::kLevelThresholds[8]},
                      {"Coin", kEnergyBefore},
                      {"CollectCoin", kCoinsBefore}});
        // Only the experience was saved; the level was worked out from it while the arena started.
        ASSERT_EQ(engine::Prefs::GetInt(keys::Level), 9);
        w.MatchLasts(3);
        w.PickUpCoins(kPickups);
        const bool lose = c.exit == Exit::LostThenGarage;
        // Marking the player's car dead makes the match end in a loss.
        if (lose) w.player()._dieForUi = true;

        engine::Entity* result = lose ? w.panels().gameOverPanel.get() : w.panels().levelCompletePanel.get();
        for (int frame = 0; frame < 600 && !result->activeSelf(); ++frame) w.Step();
        ASSERT_TRUE(result->activeSelf());
        // Read as soon as the panel shows, before any button can load another scene and take the
        // cars away. A loss pays a flat 10.
        const int reward = lose ? 10 : RankReward(w.manager());
        // The car may pick up more than the coins put in its way.
        const int pickups = w.manager().coinManager->LevelCoin();
        EXPECT_GE(pickups, kPickups);
        engine::Entity* buttons = w.Spawned("ArenaCanvas")->FindChild("Leaderboard")->FindChild("Buttons");
        engine::Entity* room = w.panels().chestPanel.get();
        auto* chests = room->Get<game::ChestPanel>();

        const int loads = w.world.sceneLoadCount();
        bool sawTheRoom = false;
        // Negative means the buttons have not been seen yet; the first frame they show sets the
        // time.
        double buttonsSince = -1;
        int prizes = 0;
        // At most 1800 frames, or 30 s, so an exit that never loads a scene fails the check below
        // and does not hang.
        for (int frame = 0; frame < 60 * 30 && w.world.sceneLoadCount() == loads; ++frame) {
            if (room->activeInHierarchy()) {
                sawTheRoom = true;
                // The sum is rebuilt from all open chests on each frame, so a chest open for many
                // frames still counts once.
                prizes = 0;
                for (const auto& chest : chests->chests) {
                    if (chest->IsOpenned()) prizes += chest->shownPrize()->Get<game::Prize>()->coin;
                }
                for (const auto& chest : chests->chests) {
                    if (chests->keysLeft() > 0 && !chest->IsOpenned() && chest->button()->IsInteractable()) {
                        // The chests lie in contiguous storage, so the distance from the first
                        // element is the chest's index. The break limits it to one choice a frame.
                        chests->ChooseChest(static_cast<int>(&chest - chests->chests.data()));
                        break;
                    }
                }
                Press(chests->noThanksButton.get());
            } else if (lose) {
                Press(result->FindChild("ReplayButton"));
            } else if (c.exit == Exit::ReplayAtOnce) {
                // Replay after a win leads through the chest room, so the branch above takes over
                // once the room opens.
                Press(result->FindChild("ReplayButton"));
            } else if (buttons->activeInHierarchy()) {
                if (buttonsSince < 0) buttonsSince = w.world.time().time;
                // 2.5 s after the buttons appear stands for a player who watches the count-up; the
                // at-once case presses without that wait.
                const bool counted = w.world.time().time - buttonsSince > 2.5;
                if (c.exit == Exit::GarageAtOnce || (c.exit == Exit::GarageAfterTheCountUp && counted)) {
                    Press(buttons->FindChild("Garage"));
                } else if (c.exit == Exit::ContinueToTheChestRoom) {
                    Press(buttons->FindChild("Continue"));
                }
            }
            w.Step();
        }
        ASSERT_EQ(w.world.sceneLoadCount(), loads + 1);
        EXPECT_EQ(w.scene().name(), c.sceneAfter);
        EXPECT_EQ(sawTheRoom, c.chestRoom);
        // For the loss with just the two planned pickups this is 40 + 2 + 10 + 0 = 52. A reward
        // paid both on the panel and on the way out would give 62.
        EXPECT_EQ(engine::Prefs::GetInt(keys::CollectCoin), kCoinsBefore + pickups + reward + prizes)
            << "pickups " << pickups << ", reward " << reward << ", prizes " << prizes;
        EXPECT_EQ(engine::Prefs::GetInt(keys::Coin), kEnergyBefore) << "the energy is the garage's alone";
    }
}

// Everything a win pays is written in one frame, so the store commits it in one transaction;
// the results only show it: the coin read-out counts the reward up while the saved coins stay.
TEST(ArenaRewardsTest, AWinWritesAllItsRewardsInOneFrameAndTheCountUpOnlyShowsThem) {
    // The last win of level 2 (experience 20 to 29).
    RewardsArena w({{"TipScene", 1}, {"startedBuy", 1}, {"LevelExp", game::GameManagerFactory::kLevelThresholds[2] - 5},
                  {"CollectCoin", 40}});
    w.MatchLasts(3);
    w.PickUpCoins(1);
    // Only coins touched so far; the read-out's first text is compared with this number.
    const int pickups = w.manager().coinManager->LevelCoin();
    const char* const rewardKeys[] = {"LevelExp", "Level", "CollectCoin", "UnLimitedLevel"};
    std::map<std::string, int> last;
    // The default of -1 tells a key that was not saved from one saved as 0, so its first write
    // also counts as a change.
    for (const char* key : rewardKeys) last[key] = engine::Prefs::GetInt(key, -1);
    std::map<std::string, std::vector<int>> changedAt;
    std::vector<std::string> readOut;
    // The text goes away with its scene, and the Ref lets the loop notice that.
    const engine::Ref<engine::Text> coinReadOut(w.scene().Find("CoinReadOut")->Get<engine::Text>());
    engine::Entity* buttons = w.Spawned("ArenaCanvas")->FindChild("Leaderboard")->FindChild("Buttons");
    const int loads = w.world.sceneLoadCount();
    double buttonsSince = -1;
    for (int frame = 0; frame < 60 * 20 && w.world.sceneLoadCount() == loads; ++frame) {
        Press(w.scene().Find("ClaimButton"));
        if (buttons->activeInHierarchy()) {
            if (buttonsSince < 0) buttonsSince = w.world.time().time;
            if (w.world.time().time - buttonsSince > 2.5) Press(buttons->FindChild("Garage"));
        }
        w.Step();
        // The keys are compared before the loop can break, so a write made in the frame that loads
        // the next scene is still recorded.
        for (const char* key : rewardKeys) {
            const int now = engine::Prefs::GetInt(key, -1);
            if (now != last[key]) changedAt[key].push_back(frame);
            last[key] = now;
        }
        if (!coinReadOut) break;
        // Only changes of text are kept: 41, 41, 42 is stored as 41, 42.
        if (readOut.empty() || readOut.back() != coinReadOut->text) readOut.push_back(coinReadOut->text);
    }
    ASSERT_EQ(w.world.sceneLoadCount(), loads + 1);
    EXPECT_EQ(w.scene().name(), "Upgrade");
    ASSERT_EQ(changedAt["LevelExp"].size(), 1u);
    // A key that never changed has an empty list and fails too, so all four must change, in the
    // same single frame.
    for (const char* key : rewardKeys) EXPECT_EQ(changedAt[key], changedAt["LevelExp"]) << key;
    // From 5 below the threshold to 5 above it: the win is worth 10 experience, 25 to 35, and
    // lifts level 2 to 3.
    EXPECT_EQ(last["LevelExp"], game::GameManagerFactory::kLevelThresholds[2] + 5);
    EXPECT_EQ(last["Level"], 3);
    // Three different texts mean at least one value between the first and the last, so the number
    // did not jump.
    ASSERT_GE(readOut.size(), 3u) << "the read-out counts the reward up";
    EXPECT_EQ(readOut.front(), std::to_string(40 + pickups)) << "the pickups";
    EXPECT_EQ(readOut.back(), std::to_string(last["CollectCoin"]));
    EXPECT_GT(last["CollectCoin"], 40 + pickups);
}

// Opens the leaderboard by hand, without playing a match, and follows Continue into the chest room
// and NoThanks out of it.
TEST(ArenaRewardsTest, TheLeaderboardsContinueOpensTheChestRoomOverItWhichReloadsTheArena) {
    RewardsArena w;
    engine::Entity* board = w.Spawned("ArenaCanvas")->FindChild("Leaderboard");
    ASSERT_NE(board, nullptr);
    board->SetActive(true);
    w.StepSeconds(1);
    engine::Entity* cont = board->FindChild("Buttons")->FindChild("Continue");
    ASSERT_NE(cont, nullptr);
    cont->Get<engine::Button>()->onClick();
    w.Step(2);
    engine::Entity* room = w.panels().chestPanel.get();
    ASSERT_TRUE(room && room->activeInHierarchy());
    // The room and the leaderboard are on separate canvases, so the sorting order decides which
    // one covers the other.
    EXPECT_GT(room->parent()->Get<engine::Canvas>()->sortingOrder, w.Spawned("ArenaCanvas")->Get<engine::Canvas>()->sortingOrder)
        << "drawn over the leaderboard";
    EXPECT_EQ(room->Get<game::ChestPanel>()->chests.size(), 6u);

    const int loads = w.world.sceneLoadCount();
    room->Get<game::ChestPanel>()->NoThanks();
    w.Step();
    EXPECT_EQ(w.world.sceneLoadCount(), loads + 1);
    EXPECT_EQ(w.world.scene().name(), "Arena");
    // With -1 as the default, a result of 0 proves that the key was written and not merely absent.
    EXPECT_EQ(engine::Prefs::GetInt(keys::Key, -1), 0);
}

}  // namespace
