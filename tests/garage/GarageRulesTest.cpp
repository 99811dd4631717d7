/*
 * Tests the garage's rules as plain functions, with no scene or world: when play is allowed, when
 * a swap tip is worth showing, and how the energy display is bounded. Each rule is fed ordinary
 * numbers and extreme ones such as an edited save could hold.
 */
#include <gtest/gtest.h>

#include <climits>

#include "garage/GarageRules.h"

namespace gr = game::garage_rules;

namespace {

TEST(GarageRules, PlayNeedsAPartAndTheSawWithItsConnector) {
    struct Case {
        int front, saw, gun, connector;
        gr::PlayGate gate;
    };
    // Levels of zero and below count as not fitted. A connector is no part by itself, so it gives
    // NothingFitted when alone, but NeedSaw once front armour is there.
    const Case cases[] = {
        {0, 0, 0, 0, gr::PlayGate::NothingFitted}, {0, 0, 0, 1, gr::PlayGate::NothingFitted},
        {0, 0, 1, 0, gr::PlayGate::Go},            {0, 1, 0, 1, gr::PlayGate::Go},
        {1, 0, 0, 0, gr::PlayGate::Go},            {0, 1, 0, 0, gr::PlayGate::NeedConnector},
        {1, 0, 0, 1, gr::PlayGate::NeedSaw},       {-5, INT_MIN, -1, 0, gr::PlayGate::NothingFitted},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gr::CheckPlay(c.front, c.saw, c.gun, c.connector), c.gate)
            << c.front << " " << c.saw << " " << c.gun << " " << c.connector;
    }
}

TEST(GarageRules, SwapTipOnlyWhenASwapIsAffordableAndWouldHelp) {
    // The first number has to reach 100 and the second has to be below the third. With 2 against 3
    // a swap helps, with 3 against 3 nothing is missing, and without a third value there is
    // nothing to reach.
    EXPECT_TRUE(gr::SwapWouldHelp(100, 2, 3));
    EXPECT_FALSE(gr::SwapWouldHelp(99, 2, 3));
    EXPECT_FALSE(gr::SwapWouldHelp(100, 3, 3));
    EXPECT_FALSE(gr::SwapWouldHelp(500, 0, std::nullopt));
    EXPECT_FALSE(gr::SwapWouldHelp(100, 0, -4)) << "a trade-in worth more than the price";
}

TEST(GarageRules, EnergyBarAndRowStayBoundedOnEditedSaves) {
    EXPECT_FLOAT_EQ(gr::EnergyFill(3, 6), 0.5f);
    // A capacity of zero or less is never divided by: the bar reads full when some energy is held
    // and empty when none is.
    EXPECT_FLOAT_EQ(gr::EnergyFill(3, 0), 1.0f);
    EXPECT_FLOAT_EQ(gr::EnergyFill(0, -2), 0.0f);
    // The count leaves out the one cell that is already in the row, so 5 cells need 4 copies. Low
    // values stop at 0 and huge ones at the cap less one.
    EXPECT_EQ(gr::EnergyCellCopies(5), 4);
    EXPECT_EQ(gr::EnergyCellCopies(1), 0);
    EXPECT_EQ(gr::EnergyCellCopies(INT_MIN), 0);
    EXPECT_EQ(gr::EnergyCellCopies(INT_MAX), gr::kMaxEnergyCells - 1);
}

}  // namespace
