#include "ui/LevelSlider.h"

#include <algorithm>

#include "flow/GameManager.h"

namespace game {

void LevelSlider::OnStart() {
    if (CheckTargetsExist()) totalDistance = CurrentDistance();
}

void LevelSlider::OnFrame() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->CheckState(GameState::Play) || !CheckTargetsExist()) return;
    if (engine::UiImage* bar = fill.get()) bar->fillAmount = Progress();
}

float LevelSlider::Progress() const {
    // Guards the division: a zero starting distance has no progress to show.
    if (!(totalDistance > 0) || !CheckTargetsExist()) return 0;
    return std::max(1 - CurrentDistance() / totalDistance, 0.0f);
}

float LevelSlider::CurrentDistance() const {
    return glm::distance(player->transform().position(), target->transform().position());
}

}  // namespace game
