/*
 * Checks how a panel manager switches five panels on and off after a delay. PanelRig builds the
 * manager and its panels inside a TestWorld; a test asks for a switch through ChangeState, or
 * starts the _ChangeState routine itself, then steps the world and reads activeSelf. The switch is
 * a routine run by the manager, so it needs frames to take effect and depends on the manager's
 * entity staying active.
 */
#include "flow/PanelManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Log.h"
#include "support/TestWorld.h"

namespace {

using game::PanelManager;
using game::Panels;

// Counts the activations of the panel it sits on.
class ActivationProbe : public engine::Script {
public:
    int activations = 0;
    void OnActivate() override { ++activations; }
};

// The order of `panels` has to match the values of Panels, since FindPanel is checked by index;
// the tests rely on 1 being the HUD and 4 the chest.
struct PanelRig {
    PanelManager* manager = nullptr;
    engine::Entity* panels[5] = {};

    void Build(engine::Scene& s) {
        manager = s.CreateEntity("GameManager")->Add<PanelManager>();
        const char* names[5] = {"Home", "HUD", "LevelComplete", "GameOver", "Chest"};
        for (int i = 0; i < 5; ++i) {
            panels[i] = s.CreateEntity(names[i]);
            // Switched off before the probe is added, so building the rig counts no activation and
            // the first switch on brings the count to 1.
            panels[i]->SetActive(false);
            panels[i]->Add<ActivationProbe>();
        }
        manager->homePanel = panels[0];
        manager->hudPanel = panels[1];
        manager->levelCompletePanel = panels[2];
        manager->gameOverPanel = panels[3];
        manager->chestPanel = panels[4];
    }
    int Activations(int panel) const {
        return panels[panel]->Get<ActivationProbe>()->activations;
    }
};

TEST(PanelManagerTest, FindPanelMapsEachValueToItsFieldAndOthersToNone) {
    PanelRig rig;
    testing_support::TestWorld t([&](engine::Scene& s) { rig.Build(s); });
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rig.manager->FindPanel(static_cast<Panels>(i)), rig.panels[i]);
    for (int outside : {-1, 5, std::numeric_limits<int>::max()}) {
        EXPECT_EQ(rig.manager->FindPanel(static_cast<Panels>(outside)), nullptr);
    }
}

class PanelDelayTest : public ::testing::TestWithParam<float> {};

TEST_P(PanelDelayTest, ASwitchTakesEffectAfterItsDelayNeverInItsStartingFrame) {
    PanelRig rig;
    testing_support::TestWorld t([&](engine::Scene& s) { rig.Build(s); });
    t.Step();
    const float delay = GetParam();
    rig.manager->ChangeState(Panels::HUDPanel, true, delay);
    EXPECT_FALSE(rig.panels[1]->activeSelf());
    // A bad delay counts as 0: the next frame.
    const double due = delay > 0 ? delay : 0;
    // `due` is 0 for NaN as well, because comparing NaN with 0 is false. A positive delay is
    // checked on both sides of its due time: for 0.5 the panel is still off after about 0.45
    // seconds and on after about 0.55.
    if (due > 0) {
        t.StepSeconds(due - 0.05);
        EXPECT_FALSE(rig.panels[1]->activeSelf());
        t.StepSeconds(0.1);
    } else {
        t.Step();
    }
    EXPECT_TRUE(rig.panels[1]->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Delays, PanelDelayTest,
                         ::testing::Values(0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 0.5f, 1.0f));

TEST(PanelManagerTest, AValueOutsideTheEnumerationSwitchesNothing) {
    PanelRig rig;
    testing_support::TestWorld t([&](engine::Scene& s) { rig.Build(s); });
    engine::LogCapture log;
    rig.manager->ChangeState(static_cast<Panels>(9), true, 0);
    // Several frames pass, so a late switch would show and a warning repeated per frame would push
    // the count above one.
    t.Step(3);
    for (engine::Entity* panel : rig.panels) EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 1);
}

TEST(PanelManagerTest, PendingSwitchesOfOnePanelApplyInDueOrderAndTheLaterWins) {
    PanelRig rig;
    testing_support::TestWorld t([&](engine::Scene& s) { rig.Build(s); });
    // The switch that is due later is started first, which tells due order from starting order. At
    // 0.75 seconds only the 0.5 second switch has run and the panel is on; by 1.25 seconds the
    // other has turned it off.
    rig.manager->StartRoutine(rig.manager->_ChangeState(rig.manager->hudPanel, false, 1));
    rig.manager->StartRoutine(rig.manager->_ChangeState(rig.manager->hudPanel, true, 0.5f));
    t.StepSeconds(0.75);
    EXPECT_TRUE(rig.panels[1]->activeSelf());
    t.StepSeconds(0.5);
    EXPECT_FALSE(rig.panels[1]->activeSelf());
}

TEST(PanelManagerTest, SwitchingAPanelToItsCurrentStateRerunsNothing) {
    PanelRig rig;
    testing_support::TestWorld t([&](engine::Scene& s) { rig.Build(s); });
    rig.manager->ChangeState(Panels::ChestPanel, true, 0);
    t.Step();
    ASSERT_EQ(rig.Activations(4), 1);
    rig.manager->ChangeState(Panels::ChestPanel, true, 0);
    // Enough frames for the second request to run; if it activated the panel again, the count
    // would reach 2.
    t.Step(2);
    EXPECT_EQ(rig.Activations(4), 1);
}

TEST(PanelManagerTest, ASwitchSurvivesTheCallerButNotThePanelManagersEntity) {
    PanelRig rig;
    testing_support::TestWorld t([&](engine::Scene& s) { rig.Build(s); });
    rig.panels[0]->SetActive(true);
    // Started on behalf of the home panel, which goes away at once.
    rig.manager->StartRoutine(rig.manager->_ChangeState(rig.manager->hudPanel, true, 0.5f));
    rig.panels[0]->SetActive(false);
    t.StepSeconds(0.6);
    EXPECT_TRUE(rig.panels[1]->activeSelf());

    rig.manager->ChangeState(Panels::GameOverPanel, true, 0.5f);
    // Deactivating the manager's entity drops the pending switch, and activating it again does not
    // resume it. Each wait is twice the 0.5 second delay, so a switch that was only paused would
    // show.
    rig.manager->entity().SetActive(false);
    t.StepSeconds(1);
    rig.manager->entity().SetActive(true);
    t.StepSeconds(1);
    EXPECT_FALSE(rig.panels[3]->activeSelf());
}

TEST(PanelManagerTest, AMissingPanelIsWarnedAboutAtSwitchTime) {
    PanelRig rig;
    testing_support::TestWorld t([&](engine::Scene& s) { rig.Build(s); });
    engine::LogCapture log;
    // An empty Ref is handed straight to the routine, since ChangeState would look the panel up by
    // its enumeration value.
    rig.manager->StartRoutine(rig.manager->_ChangeState(engine::Ref<engine::Entity>(), true, 0));
    t.Step();
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 1);
}

}  // namespace
