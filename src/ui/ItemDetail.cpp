/*
 * Shows the one item whose place in the list matches the saved level, then runs the claim step
 * that passes from this panel to the leaderboard.
 */
#include "ui/ItemDetail.h"

#include <cstdint>
#include <string>

#include "flow/PrefsKeys.h"
#include "platform/core/Log.h"
#include "platform/services/Prefs.h"
#include "ui/SetActiveAfter.h"

namespace game {

namespace {

constexpr int kFirstItemLevel = 2;

}  // namespace

bool ItemDetail::HasItemFor(int level) const {
    // Widened to 64 bits so the subtraction cannot overflow near the int minimum. With three
    // items, levels 2 to 4 give 0 to 2 and are held, while level 1 gives -1 and level 5 gives 3.
    const int64_t index = static_cast<int64_t>(level) - kFirstItemLevel;
    return index >= 0 && index < static_cast<int64_t>(items.size());
}

void ItemDetail::OnStart() {
    const int level = engine::Prefs::GetInt(keys::Level, 0);
    if (!HasItemFor(level)) engine::Log::Warning("ItemDetail: no reward item for level " + std::to_string(level) + "; none is shown");
    for (size_t i = 0; i < items.size(); ++i) {
        if (engine::Entity* item = items[i].get()) item->SetActive(static_cast<int64_t>(level) == static_cast<int64_t>(i) + kFirstItemLevel);
    }
    StartRoutine(DelayContButtonEnable());
}

engine::Routine ItemDetail::DelayContButtonEnable() { return SetActiveAfter(0.5, contButton, true); }

void ItemDetail::ClaimButton() {
    if (engine::Entity* board = leaderBoard.get()) board->SetActive(true);
    if (engine::Entity* panel = levelCompletedPanel.get()) panel->SetActive(false);
    StartRoutine(DelayFalse());
}

engine::Routine ItemDetail::DelayFalse() { return SetActiveAfter(0.5, &entity(), false); }

}  // namespace game
