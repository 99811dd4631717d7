#pragma once

namespace game {

// Which picture of the selected skin a Sprite element shows.
enum class SpriteType { PlayButton = 0, Coin = 1 };

}  // namespace game
