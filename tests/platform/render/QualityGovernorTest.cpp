#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/render/QualityGovernor.h"

using engine::QualityGovernor;

namespace {

// Plays `seconds` of frames whose cost the knob gives for the governor's current level; a frame
// lasts its cost, or a 60 Hz display's interval when it is cheaper. Returns the level after
// each second.
std::vector<int> PlaySeconds(QualityGovernor& governor, double seconds, const std::function<float(int)>& costAt) {
    std::vector<int> levels;
    double clock = 0, nextSecond = 1;
    while (clock < seconds) {
        const float cost = costAt(governor.level());
        const float frame = std::max(cost, 1000.0f / 60.0f) / 1000.0f;
        governor.AddFrame(cost, frame);
        clock += frame;
        if (clock >= nextSecond) {
            levels.push_back(governor.level());
            nextSecond += 1;
        }
    }
    return levels;
}

TEST(QualityGovernor, StepsDownUnderLoadInItsOrderHoldsWithinBudgetAndStepsBackUp) {
    QualityGovernor governor;
    // Each level saves 3 ms of a 30 ms frame: level 5 is the first within the budget.
    const std::vector<int> down = PlaySeconds(governor, 14, [](int level) { return 30.0f - 3.0f * level; });
    EXPECT_EQ(governor.level(), 5);
    EXPECT_EQ(governor.settings().renderScale, 0.9f);
    EXPECT_FALSE(governor.settings().shadows);
    for (size_t i = 1; i < down.size(); ++i) EXPECT_LE(down[i] - down[i - 1], 1) << "one step at a time";

    const std::vector<int> held = PlaySeconds(governor, 20, [](int level) { return 30.0f - 3.0f * level; });
    EXPECT_TRUE(std::all_of(held.begin(), held.end(), [](int l) { return l == 5; })) << "15 ms is within budget without headroom";

    PlaySeconds(governor, 30, [](int) { return 4.0f; });
    EXPECT_EQ(governor.level(), 0) << "with headroom it climbs back to full quality";
    EXPECT_EQ(governor.settings().shadowMapSize, 1024);
    EXPECT_NEAR(governor.fps(), 60.0f, 0.5f);
    EXPECT_NEAR(governor.meanMs(), 4.0f, 1e-3f);
}

TEST(QualityGovernor, ALevelThatOnlyFitsWithHeadroomBelowItDoesNotMakeItGoToAndFro) {
    QualityGovernor governor;
    // Level 3 has headroom, level 2 is over the budget: each step up is taken back.
    const std::vector<int> levels = PlaySeconds(governor, 600, [](int level) { return level >= 3 ? 10.0f : 20.0f; });
    std::vector<size_t> stepsUp;
    for (size_t i = 1; i < levels.size(); ++i) {
        if (levels[i] < levels[i - 1]) stepsUp.push_back(i);
    }
    EXPECT_EQ(*std::min_element(levels.begin() + 6, levels.end()), 2) << "it never climbs past the level that failed";
    ASSERT_GE(stepsUp.size(), 3u);
    EXPECT_LE(stepsUp.size(), 9u);
    for (size_t i = 2; i < stepsUp.size(); ++i) {
        // A try waits its doubled headroom seconds plus the second of hold and the second over.
        EXPECT_GE(stepsUp[i] - stepsUp[i - 1], 2 * (stepsUp[i - 1] - stepsUp[i - 2]) - 4)
            << "each try comes about twice as late as the one before";
    }
}

TEST(QualityGovernor, AStepThatCostsMoreIsUndoneAndTheWayDownEndsThereUntilFullQuality) {
    QualityGovernor governor;
    // Each level saves 2 ms of a 30 ms frame until the stretched view (level 5 on) costs 8 ms more.
    auto stretchCosts = [](int level) { return 30.0f - 2.0f * static_cast<float>(std::min(level, 4)) + (level >= 5 ? 8.0f : 0.0f); };
    const std::vector<int> levels = PlaySeconds(governor, 40, stretchCosts);
    EXPECT_EQ(*std::max_element(levels.begin(), levels.end()), 5) << "level 5 is tried once";
    EXPECT_EQ(governor.level(), 4) << "and undone";
    EXPECT_EQ(governor.lowestLevel(), 4);
    EXPECT_TRUE(std::all_of(levels.end() - 20, levels.end(), [](int l) { return l == 4; }))
        << "it stays over the budget rather than go back to a costlier level";

    PlaySeconds(governor, 60, [](int) { return 4.0f; });
    ASSERT_EQ(governor.level(), 0);
    EXPECT_EQ(governor.lowestLevel(), QualityGovernor::kLevels - 1) << "full quality again: every step may be tried";
    // A step that saves little but costs nothing more is kept.
    PlaySeconds(governor, 40, [](int level) { return 30.0f - 0.2f * static_cast<float>(level); });
    EXPECT_EQ(governor.level(), QualityGovernor::kLevels - 1);
}

TEST(QualityGovernor, LevelsGiveUpLooksInTheirFixedOrder) {
    EXPECT_EQ(QualityGovernor::SettingsAt(0).shadowMapSize, 1024);
    EXPECT_LT(QualityGovernor::SettingsAt(1).shadowMapSize, 1024);
    EXPECT_TRUE(QualityGovernor::SettingsAt(1).shadows);
    EXPECT_FALSE(QualityGovernor::SettingsAt(2).shadows);
    EXPECT_LT(QualityGovernor::SettingsAt(3).effects, 1);
    EXPECT_EQ(QualityGovernor::SettingsAt(3).groundTime, 1);
    EXPECT_LT(QualityGovernor::SettingsAt(4).groundTime, 1);
    EXPECT_EQ(QualityGovernor::SettingsAt(4).renderScale, 1);
    EXPECT_EQ(QualityGovernor::SettingsAt(QualityGovernor::kLevels - 1).renderScale, 0.7f);
    EXPECT_EQ(QualityGovernor::SettingsAt(99).renderScale, 0.7f);
}

}  // namespace
