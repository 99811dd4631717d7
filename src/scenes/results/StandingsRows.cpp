/*
 * Builds the table of standings shown during the match and hands its labels to the GameManager.
 * The manager receives only the label entities, so a row's background and marks are reached from
 * the label through its parent. That makes the order of creation within a row, label, dead mark,
 * player mark, part of the contract.
 */
#include "scenes/results/StandingsRows.h"

#include <string>

#include "flow/GameManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/results/ResultsWidgets.h"

namespace game::results {

namespace {

// Below the level badges at the top left.
constexpr float kTop = 240;
constexpr float kStandingsRowWidth = 420;
constexpr float kStandingsRowHeight = 60;
constexpr float kRowGap = 8;
constexpr float kMarkSize = 40;

}  // namespace

engine::Entity* StandingsRows::Build(engine::Scene& s, engine::Entity& parent, GameManager& manager, int rows) {
    const float height = rows * (kStandingsRowHeight + kRowGap);
    // The offset places the box's centre, so half its size is added to the margins. Six rows give
    // a height of 6 * 68 = 408 and an offset of (234, -444): the left edge is 24 from the side and
    // the top edge 240 down.
    engine::Entity* table = ResultsWidgets::Box(s, parent, "Standings", {0, 1}, {kStandingsRowWidth, height},
                                                {kStandingsRowWidth / 2 + 24, -height / 2 - kTop});
    for (int i = 0; i < rows; ++i) {
        // Counts from the table's centre to each row's centre; for six rows, row 0 is at 204 - 34
        // = 170 and row 5 at -170.
        const float y = height / 2 - (kStandingsRowHeight + kRowGap) * (i + 0.5f);
        engine::Entity* row = ResultsWidgets::Box(s, *table, "Row" + std::to_string(i), {0.5f, 0.5f},
                                                  {kStandingsRowWidth, kStandingsRowHeight}, {0, y});
        ResultsWidgets::Paint(*row, {0.3f, 0.3f, 0.3f, 0.85f});

        // Name and health left, the two marks in the last 100 units.
        engine::Entity* text = ResultsWidgets::Box(s, *row, "Text", {0.5f, 0.5f}, {kStandingsRowWidth - 110, kStandingsRowHeight}, {-45, 0});
        engine::Text* label = ResultsWidgets::Write(*text, "", 40);
        label->alignment = engine::TextAnchor::MiddleLeft;

        engine::Entity* dead = ResultsWidgets::Box(s, *row, "DeadMark", {1, 0.5f}, {kMarkSize, kMarkSize},
                                                   {-kMarkSize * 1.6f, 0});
        // Alpha 0 keeps the mark invisible until its colour is changed. The two marks touch
        // without overlapping: this one covers 44 to 84 units from the right edge, the player mark
        // 4 to 44.
        ResultsWidgets::Paint(*dead, {1, 1, 1, 0}, engine::SpriteLibrary::Get("Lock"));
        engine::Entity* player = ResultsWidgets::Box(s, *row, "PlayerMark", {1, 0.5f}, {kMarkSize, kMarkSize},
                                                     {-kMarkSize * 0.6f, 0});
        ResultsWidgets::Paint(*player, {1, 0.92f, 0.02f, 0}, engine::SpriteLibrary::Get("Heart"));
        manager.texts.emplace_back(text);
    }
    return table;
}

}  // namespace game::results
