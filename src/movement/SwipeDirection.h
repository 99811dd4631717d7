/*
 * Defines four swipe directions with fixed values and gives their names.
 */
#pragma once
#include <string_view>

namespace game {

enum class SwipeDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

inline std::string_view SwipeDirectionName(SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::Up: return "Up";
        case SwipeDirection::Down: return "Down";
        case SwipeDirection::Left: return "Left";
        case SwipeDirection::Right: return "Right";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "";
}

}  // namespace game
