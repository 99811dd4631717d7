/*
 * Builds the results table and registers its cells with the scripts that fill and reveal them.
 * Each row goes to EndList, while its name, health and reward cells go to three lists on the game
 * manager, so one row index addresses all four. The panel, its rows and the button group all start
 * inactive. Continue and Garage then lead out of the results.
 */
#include "scenes/results/LeaderboardPanel.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "flow/GameManager.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/results/ChestRoomDoor.h"
#include "scenes/results/ResultsWidgets.h"
#include "ui/EndList.h"
#include "ui/LeaderBoardEvent.h"

namespace game::results {

namespace {

constexpr float kRowWidth = 900;
constexpr float kRowHeight = 110;
// With a row height of 110 this leaves a gap of 20 between rows.
constexpr float kRowStep = 130;

}  // namespace

engine::Entity* LeaderboardPanel::Build(engine::Scene& s, engine::Entity& canvas, GameManager& manager, int cars) {
    // Inactive from the start, so its scripts first run when it is opened.
    engine::Entity* panel = ResultsWidgets::Inactive(ResultsWidgets::Stretched(s, canvas, "Leaderboard"));
    // Opaque: past level 8 it opens over the level complete panel, whose title would show through.
    const engine::Color back = ResultsWidgets::kPanelColour;
    ResultsWidgets::Paint(*panel, {back.r, back.g, back.b, 1});
    auto* list = panel->Add<EndList>();
    ResultsWidgets::Write(*ResultsWidgets::Box(s, *panel, "Title", {0.5f, 0.9f}, {1000, 160}), "RESULTS", 110,
                          ResultsWidgets::kTitleColour);

    // A negative count gives an empty table instead of a bad layout.
    const int rows = std::max(cars, 0);
    for (int i = 0; i < rows; ++i) {
        // Spreads the rows evenly about the panel's anchor, first row on top: five rows get 260,
        // 130, 0, -130 and -260.
        const float y = (rows - 1) * kRowStep / 2 - i * kRowStep;
        engine::Entity* row = ResultsWidgets::Inactive(
            ResultsWidgets::Box(s, *panel, "Row" + std::to_string(i), {0.5f, 0.52f}, {kRowWidth, kRowHeight}, {0, y}));
        // This list and the manager's three cell lists must grow together, one entry per row. The
        // manager's are appended to, not cleared, so a second Build on the same manager would put
        // its rows after the old ones.
        list->scoreTexts.emplace_back(row);
        ResultsWidgets::Write(*ResultsWidgets::Box(s, *row, "Rank", {0, 0.5f}, {90, kRowHeight}, {45, 0}),
                              std::to_string(i + 1), 56);

        engine::Entity* nameCell = ResultsWidgets::Box(s, *row, "NameCell", {0.38f, 0.5f}, {420, kRowHeight - 10});
        ResultsWidgets::Paint(*nameCell, {0.25f, 0.28f, 0.36f, 1});
        engine::Entity* name = ResultsWidgets::Stretched(s, *nameCell, "Name");
        ResultsWidgets::Write(*name, "", 54);
        manager.Endtexts.emplace_back(name);

        engine::Entity* health = ResultsWidgets::Box(s, *row, "Health", {0.7f, 0.5f}, {180, kRowHeight});
        ResultsWidgets::Write(*health, "", 54);
        manager.Endkilltexts.emplace_back(health);

        engine::Entity* reward = ResultsWidgets::Box(s, *row, "Reward", {0.9f, 0.5f}, {180, kRowHeight});
        ResultsWidgets::Write(*reward, "", 54, ResultsWidgets::kTitleColour);
        manager.coinCollectableTexts.emplace_back(reward);
    }
    // Unlike the cell lists, the rewards are replaced as a whole.
    manager.coinCollectable.assign(std::begin(kRewards), std::end(kRewards));
    manager.targetname = "You";

    // Both buttons come together, 0.2 s after the rows.
    engine::Entity* buttons = ResultsWidgets::Inactive(ResultsWidgets::Box(s, *panel, "Buttons", {0.5f, 0.12f}, {1000, 170}));
    // The list holds the parent of both buttons, so one switch reveals the two.
    list->_contButton = buttons;
    // Continue goes on to the chest room, which reloads the arena; without one it goes on as
    // LeaderBoardEvent does.
    auto* next = buttons->Add<LeaderBoardEvent>();
    // The event component is used only when the chest room can't be opened, so the two ways on
    // never both run.
    ResultsWidgets::MakeButton(s, *buttons, "Continue", "CONTINUE", {0.27f, 0.5f}, {440, 150},
                               [event = engine::Ref<LeaderBoardEvent>(next)] {
                                   if (ChestRoomDoor::Open()) return;
                                   if (LeaderBoardEvent* e = event.get()) e->ContinueButton();
                               });
    ResultsWidgets::MakeButton(s, *buttons, "Garage", "GARAGE", {0.73f, 0.5f}, {440, 150},
                               [board = engine::Ref<EndList>(list)] {
                                   if (EndList* b = board.get()) b->ChangeScene();
                               });
    return panel;
}

}  // namespace game::results
