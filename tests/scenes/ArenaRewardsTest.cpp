#include <gtest/gtest.h>

#include "combat/ParentCalculater.h"
#include "flow/CoinManager.h"
#include "flow/FlowWorld.h"
#include "flow/GameManager.h"
#include "flow/PanelManager.h"
#include "flow/PrefsKeys.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "scenes/BuildList.h"
#include "ui/ChestPanel.h"
#include "ui/UICoin.h"

namespace {

using game::GameManager;
namespace keys = game::keys;

constexpr int kArena = 2;

struct ArenaWorld : flow_test::FlowWorld {
    ArenaWorld() : FlowWorld(game::BuildList()) {
        world.System<engine::UiSystem>();
        Start(kArena);
        Step();
    }
    GameManager& manager() { return *GameManager::Instance(); }
    game::PanelManager& panels() { return *manager().panelManager; }
    engine::Entity* Spawned(const char* name) {
        for (engine::Entity* root : scene().roots()) {
            if (root->name() == name && !root->isTemplate()) return root;
        }
        return nullptr;
    }
    int FlyingCoinsOn(const engine::Entity& e) {
        int n = 0;
        for (int i = 0; i < e.childCount(); ++i) n += e.child(i)->Get<game::UICoin>() ? 1 : 0;
        return n;
    }
};

TEST(ArenaRewardsTest, ThePlayersCarPicksUpATrackCoinWhoseCoinsFlyToTheTotal) {
    ArenaWorld w;
    w.StepSeconds(4.2);
    ASSERT_TRUE(w.panels().hudPanel->activeSelf());
    engine::Entity* level = w.Spawned("Level1");
    ASSERT_NE(level, nullptr);
    engine::Ref<engine::Entity> coin(level->FindChild("Coins")->child(0));
    ASSERT_TRUE(coin);
    engine::Entity* body = nullptr;
    for (const auto& car : w.manager().PlayerS) {
        if (car->Get<game::ParentCalculater>()->mainPlayer) body = car->Get<game::ParentCalculater>()->body.get();
    }
    ASSERT_NE(body, nullptr);
    coin->transform().SetPosition(body->transform().position());

    w.Step(3);
    EXPECT_EQ(w.manager().coinManager->LevelCoin(), 1);
    w.Step(30);
    EXPECT_FALSE(coin) << "the coin is gone 0.45 s after the pickup";
    EXPECT_EQ(w.manager().coinManager->LevelCoin(), 1) << "counted once";
    engine::Entity* total = w.panels().hudPanel->FindChild("TotalIcon");
    w.StepSeconds(0.6);
    EXPECT_GT(w.FlyingCoinsOn(*total), 0) << "the pickup's coins fly into the HUD's coin total";
}

TEST(ArenaRewardsTest, TheLeaderboardsContinueOpensTheChestRoomOverItWhichReloadsTheArena) {
    ArenaWorld w;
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
    EXPECT_GT(room->parent()->Get<engine::Canvas>()->sortingOrder, w.Spawned("ArenaCanvas")->Get<engine::Canvas>()->sortingOrder)
        << "drawn over the leaderboard";
    EXPECT_EQ(room->Get<game::ChestPanel>()->chests.size(), 6u);

    const int loads = w.world.sceneLoadCount();
    room->Get<game::ChestPanel>()->NoThanks();
    w.Step();
    EXPECT_EQ(w.world.sceneLoadCount(), loads + 1);
    EXPECT_EQ(w.world.scene().name(), "Arena");
    EXPECT_EQ(engine::Prefs::GetInt(keys::Key, -1), 0);
}

}  // namespace
