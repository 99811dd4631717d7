#pragma once

namespace game {

// Which colour of the selected skin a Text element takes.
enum class ColorType { PlayButton = 0 };

}  // namespace game
