/*
 * Drives a level manager from progress saved in Prefs and checks which level it spawns, which
 * level number it derives from experience and what it saves back. Most tests follow one path:
 * LevelRig builds the manager inside a FlowWorld, the test writes Prefs, starts and steps the
 * world, then reads Prefs, the spawned root entities and the captured warnings. The writes come
 * after the world is constructed and before Start, because spawning and the experience check work
 * from what is saved by then. SaveLevel and GenerateRandomIndex are instead called directly on a
 * started manager, with their inputs written to Prefs just before.
 */
#include "flow/LevelManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "flow/FlowWorld.h"
#include "flow/PrefsKeys.h"
#include "platform/core/Log.h"
#include "platform/services/Prefs.h"

namespace {

using game::LevelManager;
namespace keys = game::keys;

// Eleven rising bounds make ten ranges: experience from one bound up to, but not including, the
// next gives the level numbered after that range. So 25 lies in 20..30, the third range, and gives
// level 3, while 100 is past the last range.
std::vector<int> Thresholds() { return {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}; }

// A scene with a level manager over `regular` regular and `bonus` bonus templates, named
// "Level<i>" and "Bonus<i>"; `configure` runs before the manager is created.
struct LevelRig {
    LevelManager* manager = nullptr;

    template <class Configure>
    void Build(engine::Scene& s, int regular, int bonus, Configure configure) {
        // The host stays inactive while the component is added and filled, so activation finds the
        // lists, the thresholds and the flags already in place. `configure` comes after the
        // default thresholds, which lets a test replace them.
        engine::Entity* host = s.CreateEntity("GameManager");
        host->SetActive(false);
        manager = host->Add<LevelManager>();
        for (int i = 0; i < regular; ++i) manager->levels.emplace_back(s.CreateTemplate("Level" + std::to_string(i)));
        for (int i = 0; i < bonus; ++i) manager->bonusLevels.emplace_back(s.CreateTemplate("Bonus" + std::to_string(i)));
        manager->MaxLevelsExp = Thresholds();
        configure(*manager);
        host->SetActive(true);
    }
};

// Names of the root entities spawned from level templates.
std::vector<std::string> SpawnedNames(const engine::Scene& s) {
    std::vector<std::string> names;
    for (const engine::Entity* root : s.roots()) {
        // Templates are skipped by their flag and the host by its name, so what remains are the
        // spawned levels. Only roots are looked at: a level spawned under a parent would be
        // missed.
        if (!root->isTemplate() && root->name() != "GameManager") names.push_back(root->name());
    }
    return names;
}

TEST(LevelManagerTest, AccessorsReadTheirDefaultsAndLevelUpIsPendingOnlyAtExactlyOne) {
    // A bare manager without LevelRig, so its level lists and thresholds keep their own defaults;
    // the accessors under test depend on Prefs alone.
    flow_test::FlowWorld t([](engine::Scene& s) { s.CreateEntity("GameManager")->Add<LevelManager>(); });
    t.Start();
    LevelManager* m = LevelManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetLevel(), 1);
    EXPECT_EQ(engine::Prefs::GetInt(keys::Level), 0) << "read directly, a missing Level is 0";
    EXPECT_EQ(m->GetSession(), 1);
    EXPECT_EQ(m->GetLevelIndex(), 0);
    EXPECT_FALSE(m->IsLevelUp());
    // The flag is a saved int compared with 1, not tested for being nonzero, so 2, -1 and INT_MAX
    // all read as not pending.
    for (auto [saved, pending] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}, {INT_MAX, false}}) {
        engine::Prefs::SetInt(keys::LevelUp, saved);
        EXPECT_EQ(m->IsLevelUp(), pending) << saved;
    }
    m->LevelUp(true);
    EXPECT_EQ(engine::Prefs::GetInt(keys::LevelUp), 1);
    m->LevelUp(false);
    EXPECT_EQ(engine::Prefs::GetInt(keys::LevelUp), 0);
}

struct CheckLevelCase {
    int experience;
    int level;  // expected "Level"; 7 is the value before the check
};

class CheckLevelTest : public ::testing::TestWithParam<CheckLevelCase> {};

TEST_P(CheckLevelTest, TheLevelFollowsExperienceThroughTheThresholds) {
    LevelRig rig;
    flow_test::FlowWorld t([&](engine::Scene& s) { rig.Build(s, 0, 0, [](LevelManager&) {}); });
    // No case inside the thresholds expects 7, so finding it afterwards shows that the check left
    // the saved level alone.
    engine::Prefs::SetInt(keys::Level, 7);
    engine::Prefs::SetInt(keys::LevelExp, GetParam().experience);
    t.Start();
    t.Step();
    EXPECT_EQ(engine::Prefs::GetInt(keys::Level), GetParam().level);
}

// A range includes its lower bound and excludes its upper one: 9 still gives 1, 10 gives 2, and 99
// is the last value to give 10. Below 0 and from 100 on no range matches, and the saved level is
// kept instead of being clamped to 1 or 10.
INSTANTIATE_TEST_SUITE_P(Thresholds, CheckLevelTest,
                         ::testing::Values(CheckLevelCase{0, 1}, CheckLevelCase{9, 1}, CheckLevelCase{10, 2},
                                           CheckLevelCase{25, 3}, CheckLevelCase{99, 10}, CheckLevelCase{100, 7},
                                           CheckLevelCase{-1, 7}, CheckLevelCase{INT_MAX, 7},
                                           CheckLevelCase{INT_MIN, 7}));

TEST(LevelManagerTest, AShortThresholdTableUsesWhatItHasWithAWarning) {
    LevelRig rig;
    flow_test::FlowWorld t([&](engine::Scene& s) {
        rig.Build(s, 0, 0, [](LevelManager& m) { m.MaxLevelsExp = {0, 10, 20}; });
    });
    // With the bounds 0, 10 and 20, an experience of 15 falls in the second range, so the short
    // table still yields level 2.
    engine::Prefs::SetInt(keys::LevelExp, 15);
    engine::LogCapture log;
    t.Start();
    t.Step();
    EXPECT_EQ(engine::Prefs::GetInt(keys::Level), 2);
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 1);

    // An empty table has no range to match, so Level keeps the 2 from the first check. Had the
    // default thresholds been used, 5 would have given 1.
    rig.manager->MaxLevelsExp.clear();
    engine::Prefs::SetInt(keys::LevelExp, 5);
    rig.manager->CheckLevel();
    EXPECT_EQ(engine::Prefs::GetInt(keys::Level), 2);
}

// An empty `session` or `levelIndex` leaves its key unsaved, so the manager's default applies. An
// empty `spawnedIndex` means that any of the bonus levels may come, and only the name's prefix is
// checked. `bonus` is the expected IsBonusLevel, which can be true even when nothing is spawned.
struct SpawnCase {
    std::optional<int> session;
    std::optional<int> levelIndex;
    bool hasBonus;
    int step;
    int bonusCount;
    const char* spawnedPrefix;  // "" when nothing is spawned
    std::optional<int> spawnedIndex;
    bool bonus;
    int warnings;
};

class SpawnLevelTest : public ::testing::TestWithParam<SpawnCase> {};

TEST_P(SpawnLevelTest, SpawnsTheRegularOrBonusLevelFromTheSavedProgress) {
    const SpawnCase& c = GetParam();
    LevelRig rig;
    flow_test::FlowWorld t([&](engine::Scene& s) {
        rig.Build(s, 3, c.bonusCount, [&](LevelManager& m) {
            m.hasBonusLevel = c.hasBonus;
            m.bonusLevelStep = c.step;
        });
    });
    if (c.session) engine::Prefs::SetInt(keys::Session, *c.session);
    if (c.levelIndex) engine::Prefs::SetInt(keys::LevelIndex, *c.levelIndex);
    engine::LogCapture log;
    t.Start();
    t.Step();
    std::vector<std::string> spawned = SpawnedNames(t.scene());
    if (std::string(c.spawnedPrefix).empty()) {
        EXPECT_TRUE(spawned.empty());
    } else {
        ASSERT_EQ(spawned.size(), 1u);
        // Searching backwards from position 0 can match only at the start of the name, which makes
        // this a starts-with test.
        EXPECT_EQ(spawned[0].rfind(c.spawnedPrefix, 0), 0u) << spawned[0];
        if (c.spawnedIndex) {
            EXPECT_EQ(spawned[0], c.spawnedPrefix + std::to_string(*c.spawnedIndex));
        }
    }
    EXPECT_EQ(rig.manager->IsBonusLevel(), c.bonus);
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), c.warnings);
}

// A bonus level is due when it is enabled and the session is a multiple of the step: 3 and 6 for a
// step of 3, but not 4. Negative steps count too, and INT_MIN with -1 is included because that
// remainder overflows in plain int arithmetic. A step of 0 has no multiples, so the regular level
// comes, with a warning. Without bonus templates the session still counts as a bonus one, but
// nothing is spawned.
INSTANTIATE_TEST_SUITE_P(
    Spawn, SpawnLevelTest,
    ::testing::Values(
        // Defaults: the regular level 0.
        SpawnCase{std::nullopt, std::nullopt, false, 3, 2, "Level", 0, false, 0},
        SpawnCase{std::nullopt, 2, true, 3, 2, "Level", 2, false, 0},
        SpawnCase{3, 1, true, 3, 2, "Bonus", std::nullopt, true, 0},
        SpawnCase{6, 1, true, 3, 2, "Bonus", std::nullopt, true, 0},
        SpawnCase{4, 1, true, 3, 2, "Level", 1, false, 0},
        SpawnCase{3, 1, false, 3, 2, "Level", 1, false, 0},
        SpawnCase{0, 0, true, -3, 2, "Bonus", std::nullopt, true, 0},
        SpawnCase{INT_MIN, 0, true, -1, 2, "Bonus", std::nullopt, true, 0},
        // Saved or editor values outside the lists: nothing is spawned, one warning.
        SpawnCase{1, -5, false, 3, 2, "", std::nullopt, false, 1},
        SpawnCase{1, INT_MAX, false, 3, 2, "", std::nullopt, false, 1},
        SpawnCase{3, 0, true, 3, 0, "", std::nullopt, true, 1},
        SpawnCase{3, 0, true, 0, 2, "Level", 0, false, 1}));

TEST(LevelManagerTest, NoRegularLevelsSpawnsNothingNotEvenABonusLevel) {
    LevelRig rig;
    flow_test::FlowWorld t([&](engine::Scene& s) {
        // Bonus templates exist and are enabled, so the empty regular list alone has to stop the
        // spawn.
        rig.Build(s, 0, 2, [](LevelManager& m) { m.hasBonusLevel = true; });
    });
    engine::Prefs::SetInt(keys::Session, 3);
    t.Start();
    t.Step();
    EXPECT_TRUE(SpawnedNames(t.scene()).empty());
}

TEST(LevelManagerTest, ASecondLevelManagerDestroysItsEntityWithoutSpawning) {
    LevelRig rig;
    engine::Entity* second = nullptr;
    flow_test::FlowWorld t([&](engine::Scene& s) {
        rig.Build(s, 1, 0, [](LevelManager&) {});
        second = s.CreateEntity("Second");
        auto* duplicate = second->Add<LevelManager>();
        duplicate->levels.emplace_back(s.CreateTemplate("Duplicate"));
    });
    t.Start();
    // Taken before the frame that removes the entity: the raw `second` would dangle afterwards,
    // while the Ref turns false and can still be tested.
    engine::Ref<engine::Entity> secondRef(second);
    t.Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(LevelManager::Instance(), rig.manager);
    EXPECT_EQ(SpawnedNames(t.scene()), std::vector<std::string>{"Level0"});
}

// `world` is optional because each test chooses the values the scene is built with. It is declared
// after `rig`, so it is destroyed first, and the rig's raw manager pointer must not be used once
// it is gone.
class SaveLevelTest : public ::testing::Test {
protected:
    LevelRig rig;

    void Start(int regular, bool bonus, int randomIndex) {
        world.emplace([=, this](engine::Scene& s) {
            rig.Build(s, regular, 1, [&](LevelManager& m) {
                m.hasBonusLevel = bonus;
                m.randomIndex = randomIndex;
            });
        });
        // Session 3 makes a bonus level due under the manager's default bonusLevelStep, which this
        // fixture leaves alone. A different default could require another session here.
        if (bonus) engine::Prefs::SetInt(keys::Session, 3);
        world->Start();
        world->Step();
    }
    std::optional<flow_test::FlowWorld> world;
};

TEST_F(SaveLevelTest, OnABonusLevelOnlyTheSessionAdvances) {
    Start(5, true, 0);
    ASSERT_TRUE(rig.manager->IsBonusLevel());
    engine::Prefs::SetInt(keys::Level, 4);
    engine::Prefs::SetInt(keys::LevelIndex, 2);
    // The session goes from 3 to 4 and the level-up flag is raised as after a regular level, while
    // Level and LevelIndex keep their place in the regular sequence.
    rig.manager->SaveLevel();
    EXPECT_EQ(engine::Prefs::GetInt(keys::Level), 4);
    EXPECT_EQ(engine::Prefs::GetInt(keys::LevelIndex), 2);
    EXPECT_EQ(engine::Prefs::GetInt(keys::Session), 4);
    EXPECT_TRUE(rig.manager->IsLevelUp());
}

TEST_F(SaveLevelTest, WithinTheRegularLevelsTheIndexAdvancesByOne) {
    Start(5, false, 2);
    engine::Prefs::SetInt(keys::Level, 2);
    engine::Prefs::SetInt(keys::LevelIndex, 1);
    rig.manager->SaveLevel();
    EXPECT_EQ(engine::Prefs::GetInt(keys::Level), 3);
    EXPECT_EQ(engine::Prefs::GetInt(keys::LevelIndex), 2);
    // The test saves no Session, so the count goes from its default of 1 to 2.
    EXPECT_EQ(engine::Prefs::GetInt(keys::Session), 2);
    EXPECT_EQ(engine::Prefs::GetInt(keys::LevelUp), 1);
}

TEST_F(SaveLevelTest, PastTheRegularLevelsARandomOtherIndexFromRandomIndexIsDrawn) {
    Start(5, false, 2);
    for (int round = 0; round < 50; ++round) {
        // With five levels and a randomIndex of 2, the draw can give 2, 3 or 4. The current index
        // cycles through these three, so each one is excluded in turn: round 4 has current 3 and
        // leaves 2 and 4. Many rounds are needed because a single draw could avoid the current
        // index by luck.
        int current = 2 + round % 3;
        engine::Prefs::SetInt(keys::Level, 5);
        engine::Prefs::SetInt(keys::LevelIndex, current);
        rig.manager->SaveLevel();
        EXPECT_EQ(engine::Prefs::GetInt(keys::Level), 6);
        int drawn = engine::Prefs::GetInt(keys::LevelIndex);
        EXPECT_GE(drawn, 2);
        EXPECT_LT(drawn, 5);
        EXPECT_NE(drawn, current);
    }
}

TEST_F(SaveLevelTest, HugeSavedValuesStopAtTheIntLimit) {
    Start(5, false, 0);
    engine::Prefs::SetInt(keys::Level, INT_MAX);
    engine::Prefs::SetInt(keys::Session, INT_MAX);
    engine::Prefs::SetInt(keys::LevelIndex, 1);
    // Adding 1 to INT_MAX would overflow a signed int, so both counters must stay where they are.
    // The level is far past the five regular ones, so the index is still drawn, from 0 to 4
    // without 1.
    rig.manager->SaveLevel();
    EXPECT_EQ(engine::Prefs::GetInt(keys::Level), INT_MAX);
    EXPECT_EQ(engine::Prefs::GetInt(keys::Session), INT_MAX);
    int drawn = engine::Prefs::GetInt(keys::LevelIndex);
    EXPECT_TRUE(drawn >= 0 && drawn < 5 && drawn != 1) << drawn;
}

struct RandomIndexCase {
    int levels;
    int randomIndex;
    int current;
    int expected;  // -1: any usable index other than current
    int warnings;
};

class GenerateRandomIndexTest : public ::testing::TestWithParam<RandomIndexCase> {};

// Drawing again until the result differs from the current index would never end when the range
// holds nothing else, so single-index and empty ranges need an answer of their own.
TEST_P(GenerateRandomIndexTest, NeverWaitsForADrawThatCannotCome) {
    const RandomIndexCase& c = GetParam();
    LevelRig rig;
    flow_test::FlowWorld t([&](engine::Scene& s) {
        rig.Build(s, c.levels, 0, [&](LevelManager& m) { m.randomIndex = c.randomIndex; });
    });
    t.Start();
    engine::Prefs::SetInt(keys::LevelIndex, c.current);
    // Opened after Start, so only warnings from the draw itself are counted.
    engine::LogCapture log;
    int drawn = rig.manager->GenerateRandomIndex();
    if (c.expected >= 0) {
        EXPECT_EQ(drawn, c.expected);
    } else {
        // A negative randomIndex counts as 0: with 5 levels, -7 and a current index of 0, the draw
        // must be one of 1 to 4.
        EXPECT_GE(drawn, std::max(c.randomIndex, 0));
        EXPECT_LT(drawn, c.levels);
        EXPECT_NE(drawn, c.current);
    }
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), c.warnings);
}

// The usable range runs from randomIndex up to, but not including, the number of levels. A current
// index of 99 lies outside it and excludes nothing, so 2, 3 and 4 all remain possible.
INSTANTIATE_TEST_SUITE_P(
    Draws, GenerateRandomIndexTest,
    ::testing::Values(
        // The only usable level is the current one: it comes back at once.
        RandomIndexCase{5, 4, 4, 4, 0},
        RandomIndexCase{1, 0, 0, 0, 0},
        // The only usable level differs from the current one.
        RandomIndexCase{5, 4, 1, 4, 0},
        RandomIndexCase{5, 0, 3, -1, 0},
        RandomIndexCase{5, -7, 0, -1, 0},
        RandomIndexCase{5, 2, 99, -1, 0},
        // No index of the levels in range: the current index stays.
        RandomIndexCase{5, 5, 3, 3, 1},
        RandomIndexCase{5, INT_MAX, 3, 3, 1},
        RandomIndexCase{0, 0, 0, 0, 1}));

}  // namespace
