/*
 * Checks that cars can be told apart without colour. CueArena saves the colour-blind setting,
 * starts the arena and runs it into play, so a test can read the finished bars, standings rows and
 * off-screen indicators at once. With the setting on, every car has a one-letter cue that leads
 * its row and its indicator text; with it off, the cue is hidden and the row begins with the car's
 * name.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "combat/CarUIManager.h"
#include "combat/OffScreen.h"
#include "combat/ParentCalculater.h"
#include "flow/FlowWorld.h"
#include "flow/GameManager.h"
#include "flow/PrefsKeys.h"
#include "flow/Setting.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Text.h"
#include "scenes/BuildList.h"

namespace {

using flow_test::kArena;

// The arena in Play, with the colour-blind setting as given.
struct CueArena : flow_test::FlowWorld {
    // Both values are written before Start so that the arena is built with them. The 4.5 seconds
    // then carry it past the countdown.
    explicit CueArena(int colourBlind) : FlowWorld(game::BuildList(), 5) {
        engine::Prefs::SetInt(game::keys::TipScene, 1);
        game::WriteSetting(game::settings::ColourBlind, colourBlind);
        Start(kArena);
        StepSeconds(4.5);
    }
    game::GameManager& manager() { return *game::GameManager::Instance(); }
};

TEST(ColourBlindCues, EveryCarCarriesItsOwnLetterOnItsBarItsRowAndItsIndicator) {
    CueArena w(1);
    std::set<std::string> cues;
    for (const auto& root : w.manager().PlayerS) {
        const game::ParentCalculater& car = *root->Get<game::ParentCalculater>();
        const game::CarUIManager& bar = *car._caruimanager;
        ASSERT_EQ(bar.cue.size(), 1u) << car.thisname;
        // The set keeps one copy of each letter, so a shared letter leaves it smaller than the
        // number of cars, which the check after the loop catches.
        cues.insert(bar.cue);
        EXPECT_TRUE(bar._cue->activeInHierarchy()) << car.thisname;
        EXPECT_EQ(bar._cueText->text, bar.cue);
        if (car.mainPlayer) {
            EXPECT_EQ(bar.cue, "Y");
        }
    }
    EXPECT_EQ(cues.size(), w.manager().PlayerS.size()) << "no two cars share a letter";

    // The in-match rows lead with the letter of the car they show.
    for (size_t i = 0; i < w.manager().texts.size() && i < w.manager().PlayerS.size(); ++i) {
        const std::string& row = w.manager().texts[i]->Get<engine::Text>()->text;
        const game::ParentCalculater& car = *w.manager().PlayerS[i]->Get<game::ParentCalculater>();
        // rfind with position 0 matches only at the start of the string, so this is a prefix test.
        // The score after the colon is left open.
        EXPECT_EQ(row.rfind(car._caruimanager->cue + " " + car.thisname + ": ", 0), 0u) << row;
    }
    std::vector<game::OffScreen*> indicators;
    // Results from all cars gather in the one vector, and the assertion below keeps the next loop
    // from passing with nothing to check.
    for (const auto& root : w.manager().PlayerS) root->GetAllInChildren(indicators, true);
    ASSERT_FALSE(indicators.empty());
    for (const game::OffScreen* indicator : indicators) {
        // The indicator sits two levels below its car's root, which holds the ParentCalculater.
        // Moving it within the car breaks this climb.
        const game::CarUIManager& bar = *indicator->entity().parent()->parent()->Get<game::ParentCalculater>()->_caruimanager;
        EXPECT_EQ(indicator->TextToDisplay.rfind(bar.cue + " ", 0), 0u) << indicator->TextToDisplay;
    }
}

TEST(ColourBlindCues, OffNothingButTheColoursTellTheCarsApart) {
    CueArena w(0);
    for (const auto& root : w.manager().PlayerS) {
        const game::CarUIManager& bar = *root->Get<game::ParentCalculater>()->_caruimanager;
        // Reads the cue's own flag, so a cue that is merely hidden by an inactive parent still
        // fails.
        EXPECT_FALSE(bar._cue->activeSelf());
    }
    const game::ParentCalculater& first = *w.manager().PlayerS[0]->Get<game::ParentCalculater>();
    // The name must come first in the row, with no letter or leftover space before it.
    EXPECT_EQ(w.manager().texts[0]->Get<engine::Text>()->text.rfind(first.thisname + ": ", 0), 0u);
}

}  // namespace
