#pragma once
#include "movement/SwipeDirection.h"
#include "platform/core/Math.h"

namespace game {

// One recognised swipe, in screen pixels (origin bottom left).
struct SwipeData {
    engine::Vector2 StartPosition{0};
    engine::Vector2 EndPosition{0};
    SwipeDirection Direction = SwipeDirection::Up;
};

}  // namespace game
