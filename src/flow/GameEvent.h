#pragma once
#include "platform/core/Event.h"

namespace game {

// An event without arguments, e.g. a display refreshing itself when the coins change.
using GameEvent = engine::Event<>;

}  // namespace game
