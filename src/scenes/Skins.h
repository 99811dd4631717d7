#pragma once
#include <vector>

#include "cosmetics/ColorType.h"
#include "cosmetics/SkinData.h"
#include "cosmetics/SpriteType.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace game {

class Skin;
class SkinManager;

// The game's authored skins and the one-line calls that dress a scene's UI with them.
// Every Attach call makes sure the scene has its SkinManager (created then, before any
// element's first frame), so a scene needs nothing else.
class Skins {
public:
    static constexpr const char* kManagerName = "SkinManager";

    // "Classic", "Volt", "Treasure", in that order (skin 0 is what every scene starts with).
    static std::vector<SkinData> Authored();
    // The scene's skin manager, created with the authored skins if the scene has none yet.
    static SkinManager& Manager(engine::Scene& scene);
    // `element` (with a UI image) shows the selected skin's picture at its native size; its
    // tint is set to white so the picture keeps its own colours.
    static Skin& AttachSprite(engine::Entity& element, SpriteType picture);
    // `element` (with a text label) takes the selected skin's colour.
    static Skin& AttachTextColor(engine::Entity& element, ColorType colour);
};

}  // namespace game
