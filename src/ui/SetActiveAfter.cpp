#include "ui/SetActiveAfter.h"

namespace game {

engine::Routine SetActiveAfter(double seconds, engine::Ref<engine::Entity> target, bool active) {
    // A NaN or negative wait from the editor would never come due or mean "now"; both read as 0.
    co_await engine::WaitSeconds(seconds > 0 ? seconds : 0);
    if (engine::Entity* e = target.get()) e->SetActive(active);
}

}  // namespace game
