#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace engine {
class Text;
}

namespace game::results {

// The game over panel (inactive, opened by the match timer): the title, the coin line whose
// label the match timer sets to "+10", and the replay button that goes to the garage.
class GameOverScreen {
public:
    struct Parts {
        engine::Entity* panel = nullptr;
        // The match timer's _coinText.
        engine::Text* coinText = nullptr;
    };

    static Parts Build(engine::Scene& s, engine::Entity& canvas);
};

}  // namespace game::results
