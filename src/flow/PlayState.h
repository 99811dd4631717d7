#pragma once
#include "flow/GameManager.h"

namespace game {

// True while the scene's game manager exists and the match is being played. Most arena
// scripts act only then; without a game manager nothing counts as Play.
inline bool IsPlaying() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->gameState == GameState::Play;
}

}  // namespace game
