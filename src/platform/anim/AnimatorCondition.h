#pragma once
#include <string>

namespace engine {

// A test of one animator parameter. If / IfNot read a bool; the others compare an int.
struct AnimatorCondition {
    enum class Mode { If, IfNot, Equals, NotEqual, Greater, Less };
    std::string parameter;
    Mode mode = Mode::If;
    int threshold = 0;
};

}  // namespace engine
