#pragma once

namespace game {

// The arena's flow state. Replay is a request to GameManager::SetState, never stored.
// GameOver and Completed exist for saved and scene data but no script assigns them.
enum class GameState { Start = 0, Play = 1, GameOver = 2, Completed = 3, Replay = 4, Pause = 5 };

}  // namespace game
