/*
 * Has the end table filled, reveals it in two timed steps from a routine, and leaves for the
 * garage when asked.
 */
#include "ui/EndList.h"

#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace game {

void EndList::OnStart() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->SortKillCount(true);
    } else {
        engine::Log::Warning("EndList: no game manager; the end table stays empty");
    }
    StartRoutine(DelayTextsEnable());
}

engine::Routine EndList::DelayTextsEnable() {
    co_await engine::WaitSeconds(0.6);
    for (const engine::Ref<engine::Entity>& row : scoreTexts) {
        if (engine::Entity* e = row.get()) e->SetActive(true);
    }
    // Counted from the rows, so the button comes 0.6 + 0.2 = 0.8 s after the start.
    co_await engine::WaitSeconds(0.2);
    if (engine::Entity* button = _contButton.get()) button->SetActive(true);
}

void EndList::ChangeScene() { world().LoadScene("Upgrade"); }

}  // namespace game
