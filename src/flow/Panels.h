#pragma once

namespace game {

// The arena's full-screen panels, as PanelManager names them.
enum class Panels { HomePanel = 0, HUDPanel = 1, LevelCompletePanel = 2, GameOverPanel = 3, ChestPanel = 4 };

}  // namespace game
