#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace game {

// Waits `seconds` (0 still means the next frame), then sets the target's active flag. A target
// gone by then is skipped. The panels' small show-and-hide routines are this one step; the
// routine belongs to whichever script starts it.
engine::Routine SetActiveAfter(double seconds, engine::Ref<engine::Entity> target, bool active);

}  // namespace game
