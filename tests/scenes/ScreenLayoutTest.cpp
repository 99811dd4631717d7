#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "combat/ParentCalculater.h"
#include "flow/FlowWorld.h"
#include "flow/GameManager.h"
#include "ui/ChestPanel.h"
#include "ui/PausePanel.h"
#include "flow/PrefsKeys.h"
#include "garage/TutorialCoach.h"
#include "garage/UpgradeButtonEvent.h"
#include "platform/render/Screen.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/BuildList.h"
#include "support/RectOverlap.h"
#include "support/UiLayoutCheck.h"

namespace {

using engine::Prefs;
namespace keys = game::keys;

constexpr int kGarage = 1;
using flow_test::kArena;

struct Window {
    int width;
    int height;
};

std::ostream& operator<<(std::ostream& out, const Window& w) { return out << w.width << "x" << w.height; }

// Sets the process-wide screen size for one test and puts the default back.
struct WindowSize {
    explicit WindowSize(Window w) { Set(w); }
    ~WindowSize() { engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight); }
    static void Set(Window w) { engine::Screen::SetSize(w.width, w.height); }
};

// The game's scenes with saved keys written before the first one is created.
struct Game : flow_test::FlowWorld {
    explicit Game(std::vector<std::pair<std::string_view, int>> saved) : FlowWorld(game::BuildList()) {
        for (const auto& [key, value] : saved) Prefs::SetInt(key, value);
    }
    engine::Entity* Find(std::string_view name) { return scene().Find(name); }
    bool Shown(std::string_view name) { return Find(name) != nullptr; }
    void Click(std::string_view button) {
        engine::Entity* e = Find(button);
        ASSERT_NE(e, nullptr) << button;
        e->Get<engine::Button>()->onClick();
    }
};

// Active or not.
engine::Entity* FindAny(engine::Entity& e, std::string_view name) {
    if (e.name() == name) return &e;
    for (int i = 0; i < e.childCount(); ++i) {
        if (engine::Entity* found = FindAny(*e.child(i), name)) return found;
    }
    return nullptr;
}

engine::Entity* FindAny(engine::Scene& scene, std::string_view name) {
    for (engine::Entity* root : scene.roots()) {
        if (engine::Entity* found = FindAny(*root, name)) return found;
    }
    return nullptr;
}

std::string Listed(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& f : faults) text += "\n  " + f;
    return text;
}

// An element's rectangle on the screen, active or not.
engine::Rect Box(Game& g, std::string_view name) {
    engine::Vector3 c[4];
    FindAny(g.scene(), name)->Get<engine::RectTransform>()->GetCorners(c);
    return engine::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

void ExpectFits(Game& g, const char* screen) {
    const std::vector<std::string> faults = testing_support::CheckUiLayout(g.world);
    EXPECT_TRUE(faults.empty()) << screen << " at " << engine::Screen::width() << "x" << engine::Screen::height() << ":"
                                << Listed(faults);
}

class ScreenLayoutTest : public ::testing::TestWithParam<Window> {};

// The garage's two views, on a first visit (locked shop, tips) and later on (everything
// unlocked, prices, installed parts, five-digit coins).
TEST_P(ScreenLayoutTest, Garage) {
    WindowSize size(GetParam());
    {
        Game first({});
        first.Start(kGarage);
        first.StepSeconds(0.6);
        ExpectFits(first, "first garage visit");
    }
    Game later({{keys::startedBuy, 1},
                {keys::Level, 10},
                {keys::CollectCoin, 99999},
                {keys::Coin, 12},
                {keys::BoughtEnergy, 7},
                {keys::BoughtHealth, 3},
                {keys::FrontArmor, 1}});
    later.Start(kGarage);
    later.StepSeconds(0.6);
    ExpectFits(later, "garage parts view");
    // Each tip and the warning pop-up where it appears, one at a time as the game shows them.
    for (const char* tip : {"AddGemTip", "EnergyTip", "CapacityTip", "PlayTip", "DragTip", "WarningText"}) {
        engine::Entity* e = FindAny(later.scene(), tip);
        ASSERT_NE(e, nullptr) << tip;
        const bool shown = e->activeSelf();
        e->SetActive(true);
        ExpectFits(later, tip);
        e->SetActive(shown);
    }
    later.Click("UpgradesTab");
    later.Step();
    ExpectFits(later, "garage upgrades view");
}

// The arena from the countdown through a won match: HUD, level complete with the level-up
// display, the new item, the leaderboard.
TEST_P(ScreenLayoutTest, ArenaWin) {
    WindowSize size(GetParam());
    Game g({{keys::Level, 3}, {keys::LevelExp, 25}, {keys::Coin, 99999}, {keys::CollectCoin, 99999}});
    g.Start(kArena);
    g.StepSeconds(0.5);
    ExpectFits(g, "countdown");
    g.StepSeconds(4.2);
    ASSERT_TRUE(g.Shown("HUDPanel"));
    ExpectFits(g, "HUD");
    // Boxes, not only their texts: the level badges sat on the standings' first row.
    for (const char* above : {"CurrentLevelBadge", "NextLevelBadge", "CoinBadge", "PauseButton"}) {
        EXPECT_FALSE(testing_support::Overlap(Box(g, above), Box(g, "Standings"))) << above << " on the standings";
    }

    // Six cars down with the player alive: the match is won.
    game::GameManager::Instance()->_playersDieCount = 6;
    g.StepSeconds(1.4);
    ASSERT_TRUE(g.Shown("LevelCompletePanel"));
    ExpectFits(g, "level complete");
    g.StepSeconds(0.9);
    ExpectFits(g, "level-up display");
    g.StepSeconds(2.6);
    ASSERT_TRUE(g.Shown("ClaimButton"));
    ExpectFits(g, "new item");
    g.Click("ClaimButton");
    g.StepSeconds(1.0);
    ASSERT_TRUE(g.Shown("Leaderboard"));
    ExpectFits(g, "leaderboard");
    g.Click("Continue");
    g.StepSeconds(1.0);
    ASSERT_TRUE(g.Shown("ChestPanel"));
    ExpectFits(g, "chest room");
    for (int chest = 0; chest < 3; ++chest) {
        g.Find("ChestPanel")->Get<game::ChestPanel>()->ChooseChest(chest);
        g.StepSeconds(1.0);
    }
    ExpectFits(g, "chest room with prizes and the key offer");
}

// The pause panel, its leave confirmation and the settings over it, in the match.
TEST_P(ScreenLayoutTest, PauseAndSettings) {
    WindowSize size(GetParam());
    Game g({{keys::TipScene, 1}, {keys::FrontArmor, 1}});
    g.Start(kArena);
    g.StepSeconds(4.7);
    game::PausePanel* pause = game::PausePanel::Instance();
    ASSERT_NE(pause, nullptr);
    pause->Pause();
    g.Step(2);
    ASSERT_TRUE(g.Shown("PausePanel"));
    ExpectFits(g, "pause panel");
    pause->AskLeave();
    g.Step(2);
    ExpectFits(g, "leave confirmation");
    pause->CancelLeave();
    pause->OpenSettings();
    g.Step(2);
    ExpectFits(g, "settings over the pause panel");
}

// The tutorial match under way.
TEST_P(ScreenLayoutTest, Tutorial) {
    WindowSize size(GetParam());
    Game g({});
    g.Start(0);
    g.StepSeconds(5);
    ExpectFits(g, "tutorial");
    // The gear tip with either of its texts, in the HUD tip's turn (the two take turns).
    engine::Entity* gearTip = FindAny(g.scene(), "GearTip");
    engine::Entity* hudTip = FindAny(g.scene(), "Tip");
    ASSERT_TRUE(gearTip && hudTip);
    hudTip->SetActive(false);
    gearTip->SetActive(true);
    for (const char* says : {game::TutorialCoach::kBackUpTip, game::TutorialCoach::kDriveOnTip}) {
        FindAny(g.scene(), "GearTipText")->Get<engine::Text>()->text = says;
        ExpectFits(g, says);
    }
    gearTip->SetActive(false);
    hudTip->SetActive(true);
    // The tips over the stick clear its resting base, which sits higher on a taller screen.
    for (const char* tip : {"Tip", "TutorialTip"}) {
        EXPECT_FALSE(testing_support::Overlap(Box(g, tip), Box(g, "JoystickBase"))) << tip << " on the stick";
    }
}

// Past level 8 the leaderboard opens at once over the level complete panel.
TEST_P(ScreenLayoutTest, ArenaWinPastLevelEight) {
    WindowSize size(GetParam());
    Game g({{keys::LevelExp, 335}, {keys::CollectCoin, 99999}});
    g.Start(kArena);
    g.StepSeconds(4.7);
    game::GameManager::Instance()->_playersDieCount = 6;
    g.StepSeconds(2.4);
    ASSERT_TRUE(g.Shown("Leaderboard"));
    ASSERT_TRUE(g.Shown("LevelCompletePanel"));
    ExpectFits(g, "leaderboard over level complete");
}

TEST_P(ScreenLayoutTest, ArenaLoss) {
    WindowSize size(GetParam());
    Game g({{keys::Coin, 99999}, {keys::CollectCoin, 99999}});
    g.Start(kArena);
    g.StepSeconds(4.5);
    for (const auto& car : game::GameManager::Instance()->PlayerS) {
        auto* damage = car.get()->Get<game::ParentCalculater>();
        if (damage->mainPlayer) damage->_dieForUi = true;
    }
    g.StepSeconds(2.5);
    ASSERT_TRUE(g.Shown("GameOverPanel"));
    ExpectFits(g, "game over");
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenLayoutTest,
                         ::testing::Values(Window{1080, 1920}, Window{720, 1280}, Window{1920, 1080}, Window{1080, 2400}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// A window resized under a running scene keeps the layout: the same garage at every shape.
TEST(ScreenLayout, AResizedWindowKeepsTheLayout) {
    WindowSize size({1080, 1920});
    Game g({{keys::startedBuy, 1}, {keys::Level, 10}, {keys::CollectCoin, 99999}});
    g.Start(kGarage);
    g.StepSeconds(0.6);
    for (Window w : {Window{1920, 1080}, Window{1080, 2400}, Window{720, 1280}, Window{2560, 1080}}) {
        WindowSize::Set(w);
        g.Step();
        ExpectFits(g, "resized garage");
    }
}

}  // namespace
