#pragma once
#include <string_view>

namespace engine {

class Sprite;
class Texture;

// The procedural sprites by name (see SpriteArt for the list: "Coin", "Energy", "Key",
// "Chest", "Heart", "Lock", "ArrowUp/Left/Right", "SteeringWheel", "JoystickBase",
// "JoystickKnob", "Gear", "Panel" (nine-slice), "Circle", "White", and the shop parts "Saw1-3",
// "SideArmor1-2", "WheelShield1-2", "Gun1-2"). All share one atlas texture, so a screen of
// them draws in few batches. Painted on first use; the sprites live as long as the process.
class SpriteLibrary {
public:
    static constexpr int kSpriteSize = 128;

    // nullptr (and a warning) for an unknown name.
    static const Sprite* Get(std::string_view name);
    static const Texture& atlas();
};

}  // namespace engine
