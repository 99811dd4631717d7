#include "ui/ItemDetail.h"

#include "flow/PrefsKeys.h"
#include "platform/services/Prefs.h"
#include "ui/SetActiveAfter.h"

namespace game {

void ItemDetail::OnStart() {
    const int level = engine::Prefs::GetInt(keys::Level, 0);
    for (size_t i = 0; i < items.size(); ++i) {
        if (engine::Entity* item = items[i].get()) item->SetActive(static_cast<long long>(level) == static_cast<long long>(i) + 2);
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
