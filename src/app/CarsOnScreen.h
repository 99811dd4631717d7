#pragma once
#include <string>

namespace engine {
class World;
}

namespace app {

// Where the match's cars and the buttons show on the screen, for the page's smoke test to
// steer and tap by as a player does by eye: {"time":t,"self":[x,y],"bots":[[x,y,alive],...],
// "pullTo":[x,y],"buttons":[...]} with the game's clock in seconds and the places in shares of
// the screen's width and height from its top-left corner (a car off the screen lies outside
// 0..1); "pullTo", while a garage part is held, is where the finger must go to lay it on its
// place; the buttons as ButtonsOnScreen gives them; outside a match no cars. Reads only.
class CarsOnScreen {
public:
    static void Describe(std::string& out);

private:
    static void AppendCars(std::string& out);
    static void AppendPullTo(engine::World& world, std::string& out);
};

}  // namespace app
