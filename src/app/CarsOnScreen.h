#pragma once
#include <string>

namespace app {

// Where the match's cars show on the screen, for the page's smoke test to steer by as a
// player steers by eye: {"time":t,"self":[x,y],"bots":[[x,y,alive],...]} with the game's
// clock in seconds and the places in shares of the screen's width and height from its
// top-left corner (a car off the screen lies outside 0..1), or {} outside a match. Reads
// only.
class CarsOnScreen {
public:
    static void Describe(std::string& out);
};

}  // namespace app
