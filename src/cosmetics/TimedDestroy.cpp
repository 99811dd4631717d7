/*
 * Schedules the entity's delayed destruction once, when the script starts.
 */
#include "cosmetics/TimedDestroy.h"

#include "platform/core/Scene.h"

namespace game {

void TimedDestroy::OnStart() { engine::Destroy(&entity(), lifetime); }

}  // namespace game
