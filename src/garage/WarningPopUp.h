#pragma once
#include <string_view>

namespace engine {
class Entity;
}

namespace game {

// The garage's warning pop-ups: an entity whose child 0 carries the label and whose animator
// has the bool "Scale" that plays its pop.
class WarningPopUp {
public:
    // Shows the pop-up and starts its pop; its label keeps its text.
    static void Show(engine::Entity* popUp);
    // As Show, with `text` in the label.
    static void Show(engine::Entity* popUp, std::string_view text);
    static void SetScale(engine::Entity* popUp, bool scale);
};

}  // namespace game
