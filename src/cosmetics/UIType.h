#pragma once

namespace game {

// What a Skin element takes from the selected skin: a picture or a text colour.
enum class UIType { Sprite = 0, Text = 1 };

}  // namespace game
