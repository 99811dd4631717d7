#pragma once
#include <string>

namespace app {

// One car as a match left it.
struct CarRecord {
    std::string name;
    bool mainPlayer = false;
    int detailCount = 0;
    int attached = 0;
    int knockedOff = 0;
    int healthCount = 0;
    bool dead = false;
    int killCount = 0;
};

}  // namespace app
