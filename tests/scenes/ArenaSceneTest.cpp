/*
 * Starts the arena scene in a test world and checks what it builds and how its first seconds run:
 * road layouts, level templates and experience table, countdown, HUD, replay and odd saved values.
 * A test first writes the saved Prefs it needs, then calls StartArena, and from there moves time
 * on with Step or StepSeconds. Most checks reach the scene through the GameManager singleton,
 * which is there only once the scene has started. The order matters, since the scene takes up
 * saved values as it starts.
 */
#include "scenes/arena/ArenaScene.h"

#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "flow/FlowWorld.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/PanelManager.h"
#include "flow/PrefsKeys.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/BuildList.h"
#include "scenes/GameManagerFactory.h"

namespace {

using game::GameManager;
using game::GameState;
namespace keys = game::keys;

// Index into BuildList, where the scenes stand as TipScene 0, Upgrade 1, Arena 2. Reordering that
// list makes every test here start another scene.
constexpr int kArena = 2;

// A world holding the game's scenes, with none started until StartArena. The gap between
// construction and StartArena is where tests write their saved values.
struct ArenaWorld : flow_test::FlowWorld {
    ArenaWorld() : FlowWorld(game::BuildList()) {}
    void StartArena() {
        Start(kArena);
        Step();
    }
    // Dereferences the singleton unchecked, so it may be called only while a scene with a
    // GameManager runs. After a replay, fetch it again instead of keeping the old reference.
    GameManager& manager() { return *GameManager::Instance(); }
    // Looks at top-level entities only and skips templates, so a spawned level is found while a
    // template of the same name is not. Returns null when nothing matches.
    engine::Entity* Root(const std::string& name) {
        for (engine::Entity* root : scene().roots()) {
            if (root->name() == name && !root->isTemplate()) return root;
        }
        return nullptr;
    }
};

// What tells a layout apart: its pieces' names, colours and sizes.
std::set<std::string> Signature(const engine::Entity& road) {
    // A set drops order and duplicates, and positions are not recorded. Two roads made of the same
    // pieces in other places therefore count as equal.
    std::set<std::string> pieces;
    for (int i = 0; i < road.childCount(); ++i) {
        const engine::Entity* piece = road.child(i);
        const auto* renderer = piece->Get<engine::MeshRenderer>();
        const engine::Color c = renderer->sharedMaterial()->color;
        const engine::Vector3 s = piece->transform().localScale();
        // Size enters as the product of the three scales, so a 2x3x1 piece and a 6x1x1 piece of
        // the same name and colour give the same entry.
        pieces.insert(piece->name() + "/" + std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b) + "/" +
                      std::to_string(s.x * s.y * s.z));
    }
    return pieces;
}

TEST(ArenaSceneTest, HoldsThreeRoadLayoutsThatReallyDiffer) {
    ArenaWorld w;
    w.StartArena();
    const auto& roads = w.manager().roads;
    ASSERT_EQ(roads.size(), 3u);
    std::set<std::string> colours;
    for (const auto& road : roads) {
        ASSERT_TRUE(road);
        EXPECT_GE(road->childCount(), 3);
        bool ramp = false;
        for (int i = 0; i < road->childCount(); ++i) {
            const engine::Entity* piece = road->child(i);
            EXPECT_NE(piece->Get<engine::BoxCollider>(), nullptr) << piece->name();
            // Tilt about x or z makes a piece a ramp; a turn about y alone leaves it level and
            // does not count. One tilted piece per road is enough.
            ramp = ramp || engine::math::EulerAngles(piece->transform().localRotation()).x != 0 ||
                   engine::math::EulerAngles(piece->transform().localRotation()).z != 0;
            const engine::Color c = piece->Get<engine::MeshRenderer>()->sharedMaterial()->color;
            // Only red and green form the key, so two colours that differ in blue alone count once
            // towards the six wanted below.
            colours.insert(std::to_string(c.r) + std::to_string(c.g));
        }
        EXPECT_TRUE(ramp) << road->name() << " has no ramp";
    }
    // All three pairs are compared, because the first differing from the second and the second
    // from the third would still let the first equal the third.
    EXPECT_NE(Signature(*roads[0]), Signature(*roads[1]));
    EXPECT_NE(Signature(*roads[1]), Signature(*roads[2]));
    EXPECT_NE(Signature(*roads[0]), Signature(*roads[2]));
    EXPECT_GE(colours.size(), 6u);
    EXPECT_FALSE(w.manager().removePos.empty());
    ASSERT_NE(w.Root("Arena"), nullptr);
    EXPECT_NE(w.Root("Arena")->FindChild("Floor"), nullptr);
}

TEST(ArenaSceneTest, TheLevelManagerHasRegularAndBonusTemplatesWithCoinsAndAThresholdTable) {
    ArenaWorld w;
    w.StartArena();
    game::LevelManager& levels = *w.manager().levelManager;
    EXPECT_GE(levels.levels.size(), 2u);
    EXPECT_GE(levels.bonusLevels.size(), 1u);
    // A copy of the regular list with the bonus levels appended, so both kinds pass through the
    // same checks and the manager's own lists stay untouched.
    std::vector<engine::Ref<engine::Entity>> all = levels.levels;
    all.insert(all.end(), levels.bonusLevels.begin(), levels.bonusLevels.end());
    for (const auto& level : all) {
        ASSERT_TRUE(level);
        EXPECT_TRUE(level->isTemplate());
        const engine::Entity* coins = level->FindChild("Coins");
        ASSERT_NE(coins, nullptr) << level->name();
        EXPECT_GE(coins->childCount(), 10) << level->name();
    }
    ASSERT_EQ(levels.MaxLevelsExp.size(), 11u);
    // Strictly rising thresholds give every level a span above zero.
    for (size_t k = 1; k < levels.MaxLevelsExp.size(); ++k) EXPECT_LT(levels.MaxLevelsExp[k - 1], levels.MaxLevelsExp[k]);
    // The curve: every level from 2 to 9 takes whole wins, no fewer than the level before, and a
    // player who wins two matches in three reaches level 9 after 40 to 60 matches.
    const std::vector<int>& t = levels.MaxLevelsExp;
    constexpr int kPerWin = game::GameManagerFactory::kExperiencePerWin;
    // t[k] is the experience at which level k + 1 begins, so k = 1 to 8 covers the steps into
    // levels 2 to 9. The last two thresholds only have to rise.
    for (size_t k = 1; k <= 8; ++k) {
        EXPECT_EQ((t[k] - t[k - 1]) % kPerWin, 0) << k;
        // The step into level 2 has no earlier step to compare with, and t[k - 2] would index
        // before the table.
        if (k > 1) {
            EXPECT_GE(t[k] - t[k - 1], t[k - 1] - t[k - 2]) << "level " << k + 1 << " comes quicker than level " << k;
        }
    }
    // The integer division loses nothing, as each step was checked to be a multiple of kPerWin.
    // Two wins in three matches means 1.5 matches per win, so the limits admit 27 wins (40.5
    // matches) up to 40 wins (60 matches).
    const double matchesToLevel9 = (t[8] - t[0]) / kPerWin * 1.5;
    EXPECT_GE(matchesToLevel9, 40);
    EXPECT_LE(matchesToLevel9, 60);
    // A fresh install spawns the first regular level.
    EXPECT_NE(w.Root("Level1"), nullptr);
    EXPECT_EQ(engine::Prefs::GetInt(keys::Level), 1);
}

TEST(ArenaSceneTest, APlayerSeesTheCountdownThenTheHudOneSecondAfterPlay) {
    ArenaWorld w;
    // Two separate amounts: the HUD's TotalCoins shows Coin (340), while the manager's coinText
    // shows CollectCoin (25). Different values reveal a mix-up.
    engine::Prefs::SetInt(keys::Coin, 340);
    engine::Prefs::SetInt(keys::CollectCoin, 25);
    // Experience within level 5.
    engine::Prefs::SetInt(keys::LevelExp, game::GameManagerFactory::kLevelThresholds[4] + 5);
    w.StartArena();
    game::PanelManager& panels = *w.manager().panelManager;
    auto* number = panels.homePanel->FindChild("Countdown")->Get<engine::Text>();
    EXPECT_EQ(number->text, "3");
    EXPECT_TRUE(panels.homePanel->activeSelf());
    EXPECT_FALSE(panels.hudPanel->activeSelf());
    EXPECT_EQ(w.manager().coinText->text, "25");
    // The checks fall at about 1.2, 2.2, 3.1 and 4.2 seconds after the start. Play has begun by
    // 3.1 with the HUD still hidden, and by 4.2 the HUD has replaced the home panel.
    w.StepSeconds(1.2);
    EXPECT_EQ(number->text, "2");
    w.StepSeconds(1.0);
    EXPECT_EQ(number->text, "1");
    w.StepSeconds(0.9);
    EXPECT_TRUE(w.manager().CheckState(GameState::Play));
    EXPECT_FALSE(panels.hudPanel->activeSelf());
    w.StepSeconds(1.1);
    EXPECT_TRUE(panels.hudPanel->activeSelf());
    EXPECT_FALSE(panels.homePanel->activeSelf());
    EXPECT_EQ(panels.hudPanel->FindChild("TotalCoins")->Get<engine::Text>()->text, "340");
    EXPECT_EQ(panels.hudPanel->FindChild("CurrentLevel")->Get<engine::Text>()->text, "5");
    EXPECT_EQ(panels.hudPanel->FindChild("NextLevel")->Get<engine::Text>()->text, "6");
    ASSERT_EQ(w.analyticsEvents().size(), 1u);
    // The event carries level 5, which follows from the saved experience, as no Level was saved.
    EXPECT_EQ(w.analyticsEvents()[0], (engine::AnalyticsEvent{"Start", 5, ""}));
}

// The bar between the level badges shows how far the experience has come within the level.
TEST(ArenaSceneTest, TheHudLevelBarFillsWithTheExperienceGatheredWithinTheCurrentLevel) {
    struct Case {
        // Empty leaves the Level key unwritten, which differs from saving a 0.
        std::optional<int> level;
        int experience;
        float fill;
        bool warned;
    };
    // With no saved level, 5000 experience stops at a full bar of 1. The same 5000 under saved
    // level 99 expects an empty bar and a warning, so the table lookup must be guarded at both
    // ends: 99 lies above it and -3 below.
    for (const Case c : {Case{{}, 45, 0.5f, false}, Case{{}, 0, 0, false}, Case{{}, 97, 0.925f, false},
                         Case{{}, 5000, 1, false}, Case{99, 5000, 0, true}, Case{-3, INT_MIN, 0, true}}) {
        ArenaWorld w;
        if (c.level) engine::Prefs::SetInt(keys::Level, *c.level);
        engine::Prefs::SetInt(keys::LevelExp, c.experience);
        // Created before the scene starts so that warnings logged during start-up are captured
        // too.
        engine::LogCapture log;
        w.StartArena();
        // Long enough for the three-second countdown and the further second before the HUD
        // appears.
        w.StepSeconds(4.5);
        engine::Entity* back = w.manager().panelManager->hudPanel->FindChild("LevelBar");
        // A missing LevelBar becomes a null bar, which ends the test at the assertion below
        // instead of crashing here.
        engine::Entity* bar = back ? back->FindChild("LevelBarFill") : nullptr;
        ASSERT_NE(bar, nullptr);
        EXPECT_NEAR(bar->Get<engine::UiImage>()->fillAmount, c.fill, 1e-5f) << c.experience;
        const std::string warning = "LevelSlider: saved \"Level\" " + std::to_string(c.level.value_or(0)) +
                                    " lies outside the level table; the level bar stays empty";
        EXPECT_EQ(log.Contains(warning), c.warned) << c.experience;
        // Showing the bar must leave the saved numbers as they were, even those outside the table.
        EXPECT_EQ(engine::Prefs::GetInt(keys::LevelExp), c.experience);
        if (c.level) {
            EXPECT_EQ(engine::Prefs::GetInt(keys::Level), *c.level);
        }
    }
}

TEST(ArenaSceneTest, ReplayBuildsTheArenaAgainWithAFreshGameManager) {
    ArenaWorld w;
    w.StartArena();
    w.StepSeconds(4);
    // The Ref turns false once its object is destroyed, which is how the test tells a rebuilt
    // manager from the old one put back into its start state.
    engine::Ref<GameManager> first(&w.manager());
    w.manager().SetState(GameState::Replay);
    w.Step();
    EXPECT_FALSE(first);
    // Must pass before w.manager() is used again, since that call dereferences the singleton.
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_TRUE(w.manager().CheckState(GameState::Start));
    EXPECT_EQ(w.world.scene().name(), "Arena");
    EXPECT_TRUE(w.manager().panelManager->homePanel->activeSelf());
}

class ArenaRoadTest : public ::testing::TestWithParam<int> {};

TEST_P(ArenaRoadTest, TheSavedLayoutIsTheOnlyActiveRoad) {
    ArenaWorld w;
    engine::Prefs::SetInt(keys::TipScene, 1);
    engine::Prefs::SetInt(keys::UnLimitedLevel, GetParam());
    w.StartArena();
    // The saved number is not the road index for the first two: 0 shows road 1, 1 shows road 0,
    // and 2 shows road 2.
    int expected = GetParam() == 0 ? 1 : GetParam() == 1 ? 0 : 2;
    for (int road = 0; road < 3; ++road) EXPECT_EQ(w.manager().roads[road]->activeSelf(), road == expected) << road;
    bool barriersKept = w.Root("Arena")->FindChild("CenterBarrier0") != nullptr;
    // The centre barriers stand with roads 0 and 1 and must be gone when road 2 is active.
    EXPECT_EQ(barriersKept, expected != 2);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ArenaRoadTest, ::testing::Values(0, 1, 2));

struct BadSave {
    const char* key;
    int value;
};

// Readable test names: the keys and values of the case.
void PrintTo(const BadSave& save, std::ostream* out) { *out << save.key << "=" << save.value; }

// Each parameter is a group of saved values applied together in one run.
class ArenaBadSaveTest : public ::testing::TestWithParam<std::vector<BadSave>> {};

TEST_P(ArenaBadSaveTest, AnySavedValueRunsAWholeMatchStartWithoutHarm) {
    ArenaWorld w;
    // Comes before the start because the arena creates its save file in the data folder.
    w.UseTempDataFolder();
    engine::Prefs::SetInt(keys::TipScene, 1);
    // Runs after the TipScene line, so a case that names TipScene would override it.
    for (const BadSave& save : GetParam()) engine::Prefs::SetInt(save.key, save.value);
    engine::LogCapture log;
    w.StartArena();
    w.StepSeconds(6);
    EXPECT_EQ(w.world.scene().name(), "Arena");
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 0);
    // At most the one warning of a level index outside the levels.
    EXPECT_LE(log.CountAtLeast(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(w.manager().panelManager->hudPanel->activeSelf());
}

// The values sit at or beyond the ends of what the keys can sensibly hold, mixed so that one run
// meets several at once. The expression -2147483647 - 1 equals INT_MIN for a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Saves, ArenaBadSaveTest,
    ::testing::Values(std::vector<BadSave>{{"Level", -5}, {"Session", 0}},
                      std::vector<BadSave>{{"Level", INT_MAX}, {"UnLimitedLevel", 99}},
                      std::vector<BadSave>{{"LevelIndex", INT_MAX}, {"LevelUp", 1}, {"Coin", INT_MIN}},
                      std::vector<BadSave>{{"LevelIndex", -5}, {"Session", INT_MIN}, {"LevelExp", INT_MIN}},
                      std::vector<BadSave>{{"UnLimitedLevel", -2147483647 - 1}, {"CollectCoin", INT_MAX},
                                           {"LevelExp", INT_MAX}}));

}  // namespace
