#pragma once
#include <string>

#include "platform/core/Math.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace game {

// One skin: a named set of UI pictures and the Play button's text colour. Authored by the
// scenes; the sprites are not owned (the sprite library's live as long as the process), and
// any of them may be null, which leaves an element's picture as it is.
struct SkinData {
    std::string skinName;
    const engine::Sprite* playButton = nullptr;
    // Carried for completeness; no element shows it.
    const engine::Sprite* replayButton = nullptr;
    const engine::Sprite* coin = nullptr;
    engine::Color playButtonColor{1, 1, 1, 1};
};

}  // namespace game
