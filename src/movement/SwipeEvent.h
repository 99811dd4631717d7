#pragma once
#include "movement/SwipeData.h"
#include "platform/core/Event.h"

namespace game {

// The swipe detector's event.
using SwipeEvent = engine::Event<const SwipeData&>;

}  // namespace game
