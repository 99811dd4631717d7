/*
 * Plays the tutorial scene by stepping simulated time and injecting touches where named UI
 * elements are drawn, then checks which panels, texts and tips are shown. The fixture finds
 * entities by name at the moment of each call, and reaches the cars through the tip manager's
 * list, with the player's car at index 0 and the bot's at 1. A case builds the world, sets any
 * saved value it needs, calls Start and then steps before looking. The saved TipScene value
 * decides the route: unset, the tutorial runs and ends by saving it; set, the loading panel leads
 * straight on to the garage.
 */
#include "scenes/TipScene.h"

#include <gtest/gtest.h>

#include <string_view>

#include "combat/ParentCalculater.h"
#include "cosmetics/SkinManager.h"
#include "flow/FlowWorld.h"
#include "flow/GameManager.h"
#include "flow/PrefsKeys.h"
#include "garage/TipManager.h"
#include "garage/TutorialCoach.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/services/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/BuildList.h"
#include "scenes/LoadingScreen.h"
#include "scenes/Skins.h"

namespace {

namespace keys = game::keys;

// Shown or hidden, outside templates.
engine::Entity* FindIn(engine::Entity& e, std::string_view name) {
    // Depth first, with a parent tested before its children, so the first match in hierarchy order
    // wins where a name occurs more than once.
    if (e.name() == name) return &e;
    for (engine::Transform* child : e.transform().children()) {
        if (engine::Entity* found = FindIn(child->entity(), name)) return found;
    }
    return nullptr;
}

struct TutorialWorld : flow_test::FlowWorld {
    // The folder is switched in the constructor, so it is in place before a case writes a
    // preference or starts the scene.
    TutorialWorld() : FlowWorld(game::BuildList()) { UseTempDataFolder(); }

    engine::Entity* Named(std::string_view name) {
        for (engine::Entity* root : scene().roots()) {
            // A template root is skipped with its whole subtree; otherwise a lookup could return
            // an element of the template in place of the live one of the same name.
            if (root->isTemplate()) continue;
            if (engine::Entity* found = FindIn(*root, name)) return found;
        }
        return nullptr;
    }
    // Needs the tutorial scene to be loaded, because the lookup is dereferenced directly. Don't
    // keep the reference across a scene change.
    game::TipManager& tips() { return *Named("TipManager")->Get<game::TipManager>(); }
    game::ParentCalculater& car(size_t i) { return *tips()._parentCalc.at(i); }
    bool Shown(const char* name) {
        engine::Entity* e = Named(name);
        // An unknown name records a failure and then yields false. Without this,
        // EXPECT_FALSE(Shown(...)) would pass for a misspelt or renamed element.
        EXPECT_NE(e, nullptr) << name;
        return e && e->activeInHierarchy();
    }
    void Tap(const char* name) {
        // The point is read once, so the release lands where the press did even if the element
        // moves or hides in between. The pauses put press and release in different frames.
        const engine::Vector2 at = Named(name)->Get<engine::RectTransform>()->ScreenPoint();
        auto& input = world.System<engine::InputSystem>();
        input.InjectPointerDown(at);
        StepSeconds(0.1);
        input.InjectPointerUp(at);
        StepSeconds(0.1);
    }
};

TEST(TipSceneTest, AFreshPlayerMeetsOneWeakBotWithTheTipsAndSkinnedCoins) {
    TutorialWorld w;
    // Opened before Start, so warnings logged while the scene loads count towards the zero
    // expected at the end.
    engine::LogCapture log;
    w.Start(0);
    w.StepSeconds(1);
    // Asserted rather than expected, since the lines below index the second car.
    ASSERT_EQ(game::GameManager::Instance()->PlayerS.size(), 2u);
    ASSERT_EQ(w.tips()._parentCalc.size(), 2u);
    EXPECT_TRUE(w.car(0).mainPlayer);
    EXPECT_FALSE(w.car(1).mainPlayer);
    EXPECT_LT(w.car(1)._mainList.size(), w.car(0)._mainList.size());
    EXPECT_TRUE(w.Shown("HomePanel"));
    EXPECT_FALSE(w.Shown("LoadingPanel"));
    EXPECT_EQ(w.Named("SteerText")->Get<engine::Text>()->text, "Drag the stick to steer");
    EXPECT_EQ(w.Named("AttackText")->Get<engine::Text>()->text, "Ram the other car\nwith your saw!");
    ASSERT_NE(game::SkinManager::Instance(), nullptr);
    EXPECT_EQ(w.Named("CoinIcon")->Get<engine::UiImage>()->sprite, game::Skins::Authored()[0].coin);
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0);
}

// The bot is shot to death by the player's car; the ending runs and its buttons lead on to
// the garage, with the tutorial marked as done.
TEST(TipSceneTest, TheBotsDeathEndsTheTutorialAndTheButtonsLeadToTheGarage) {
    TutorialWorld w;
    w.Start(0);
    w.StepSeconds(4);
    // The loop below takes no time steps, so the whole kill happens at one moment of simulated
    // time and the waits after it count from the death. It ends on the death flag, so it holds for
    // a bot of any size.
    game::ParentCalculater& bot = w.car(1);
    while (!bot._dieForUi) bot.BulletRemove(&w.car(0).entity(), nullptr);
    w.StepSeconds(2.1);
    EXPECT_TRUE(w.Shown("LevelUpPanel"));
    EXPECT_FALSE(w.Shown("HUDPanel"));
    w.StepSeconds(3);
    EXPECT_TRUE(w.Shown("ItemDetail"));
    ASSERT_TRUE(w.Shown("ContinueButton"));
    // Both values are saved before Continue is tapped, so a player who leaves at this point isn't
    // sent through the tutorial again.
    EXPECT_EQ(engine::Prefs::GetInt(keys::TipScene), 1);
    EXPECT_EQ(engine::Prefs::GetInt(keys::Level), 1);

    w.Tap("ContinueButton");
    ASSERT_TRUE(w.Shown("RankPanel"));
    w.Tap("RankButton");
    EXPECT_FALSE(w.Shown("RankPanel"));
    EXPECT_TRUE(w.Shown("LoadingPanel"));
    w.StepSeconds(game::LoadingScreen::kFillDuration + 0.5);
    EXPECT_EQ(w.world.scene().name(), "Upgrade");
}

// Where a shown UI element is drawn, in screen pixels (origin bottom left).
engine::Rect ScreenRect(const engine::Entity& e) {
    // Corner 0 is taken as the bottom left and corner 2, diagonally opposite, as the top right,
    // which fits elements that aren't rotated.
    engine::Vector3 c[4];
    e.Get<engine::RectTransform>()->GetCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// The untouched car waits, and so does the bot (driving on, it ran itself onto the waiting
// car's saw); the first touch starts them and swaps the HUD's tip for the steering
// tip; driven into the wall it is told to reverse at the gear, which shows "R", and, backed
// up, to tap again for "F". At most one tip shows, always below the car on screen.
TEST(TipSceneTest, TheCarWaitsForTheFirstTouchAndIsTaughtToReverseWhenStuck) {
    TutorialWorld w;
    w.Start(0);
    w.StepSeconds(3.2 + 1.5);
    ASSERT_TRUE(game::GameManager::Instance()->CheckState(game::GameState::Play));
    engine::Entity& body = *w.car(0).body;
    const engine::Camera& camera = *engine::Camera::main();
    const char* tips[] = {"Tip", "TutorialTip", "GearTip"};
    // Demands exactly one tip at each call, so a moment with no tip fails just as two at once do.
    const auto checkTips = [&](const char* when) {
        int shown = 0;
        const float carY = camera.WorldToScreenPoint(body.transform().position()).y;
        for (const char* name : tips) {
            if (!w.Shown(name)) continue;
            ++shown;
            const engine::Rect r = ScreenRect(*w.Named(name));
            // Screen y grows upwards, so the sum is the tip's top edge: a tip at y 100 that is 50
            // high passes when the car is drawn above 150.
            EXPECT_LT(r.y + r.height, carY) << name << " covers the view ahead " << when;
        }
        EXPECT_EQ(shown, 1) << when;
    };
    const engine::Vector3 parked = body.transform().position();
    engine::Entity& botBody = *w.car(1).body;
    const engine::Vector3 botParked = botBody.transform().position();
    w.StepSeconds(6);
    EXPECT_LT(glm::distance(body.transform().position(), parked), 0.2f) << "untouched, the car waits";
    EXPECT_LT(glm::distance(botBody.transform().position(), botParked), 0.2f) << "untouched, the bot waits";
    EXPECT_FALSE(w.car(1)._dieForUi);
    EXPECT_TRUE(w.Shown("Tip"));
    EXPECT_EQ(w.Named("GearText")->Get<engine::Text>()->text, "F");
    checkTips("before the first touch");

    w.Tap("JoystickArea");
    EXPECT_TRUE(w.Shown("TutorialTip"));
    checkTips("after the first touch");
    // Straight ahead into the north wall.
    for (int i = 0; i < 300 && !w.Shown("GearTip"); ++i) w.StepSeconds(0.05);
    // The loop above stops as soon as the tip shows and gives up after 300 steps of 0.05 s, 15 s
    // in all, so a car that never gets stuck fails here with its position.
    ASSERT_TRUE(w.Shown("GearTip")) << "stuck at " << body.transform().position().z;
    // North is +z. Having moved more than 5 units rules out a tip that came up while the car was
    // still at its parking place.
    EXPECT_GT(body.transform().position().z, parked.z + 5);
    EXPECT_EQ(w.Named("GearTipText")->Get<engine::Text>()->text, game::TutorialCoach::kBackUpTip);
    checkTips("when stuck");

    w.Tap("GearButton");
    EXPECT_EQ(w.Named("GearText")->Get<engine::Text>()->text, "R");
    EXPECT_FALSE(w.Shown("GearTip"));
    const float stuckZ = body.transform().position().z;
    // The gear tap hid the tip; after 1.5 s of reversing it has to be back with the other text.
    w.StepSeconds(1.5);
    EXPECT_LT(body.transform().position().z, stuckZ - 1) << "backs away from the wall";
    ASSERT_TRUE(w.Shown("GearTip"));
    EXPECT_EQ(w.Named("GearTipText")->Get<engine::Text>()->text, game::TutorialCoach::kDriveOnTip);
    checkTips("backing up");

    w.Tap("GearButton");
    EXPECT_EQ(w.Named("GearText")->Get<engine::Text>()->text, "F");
    EXPECT_FALSE(w.Shown("GearTip"));
    EXPECT_TRUE(w.Shown("TutorialTip"));
}

TEST(TipSceneTest, AFinishedTutorialGoesStraightToTheGarage) {
    TutorialWorld w;
    // Set after the fixture has switched folders and before Start, as the route is chosen within
    // the first step.
    engine::Prefs::SetInt(keys::TipScene, 1);
    w.Start(0);
    w.Step();
    // The panel still has to exist, hidden, because Shown reports a failure for a name it can't
    // find.
    EXPECT_FALSE(w.Shown("HomePanel"));
    EXPECT_TRUE(w.Shown("LoadingPanel"));
    w.StepSeconds(game::LoadingScreen::kFillDuration + 0.5);
    EXPECT_EQ(w.world.scene().name(), "Upgrade");
}

}  // namespace
