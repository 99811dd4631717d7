#pragma once
#include <string>

namespace engine {
class Scene;
}

namespace app {

// The buttons a player could press now, for the page's smoke test to tap by name as a player
// taps by eye: `[["Name",x,y],...]`, every shown, interactable button of the scene by its
// entity's name, at its middle in shares of the screen's width and height from its top-left
// corner (as CarsOnScreen gives the cars). Reads only.
class ButtonsOnScreen {
public:
    static void Append(const engine::Scene& scene, std::string& out);
};

}  // namespace app
