/*
 * Turns a world position into a UI coin burst, once, in OnStart. The copy is placed and given its
 * target before Spawn, because the coins are created under it.
 */
#include "ui/PickupCoinBurst.h"

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "ui/ScreenPlace.h"
#include "ui/SpreadCollectable.h"

namespace game::rewards {

void PickupCoinBurst::OnStart() {
    engine::Entity* original = burst.get();
    engine::Entity* parent = screenParent.get();
    engine::Camera* camera = engine::Camera::main();
    if (!original || !parent || !parent->activeInHierarchy() || !camera) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(transform().position());
    if (screen.z <= 0) return;
    engine::Entity* copy = engine::Instantiate(*original, parent);
    ScreenPlace::MoveTo(*copy, {screen.x, screen.y});
    // Scheduled before the component check, so a copy without SpreadCollectable is also removed
    // after 2.6 seconds.
    engine::Destroy(copy, kBurstLifetime);
    if (auto* spread = copy->Get<SpreadCollectable>()) {
        spread->targetObject = target;
        spread->Spawn();
    }
}

}  // namespace game::rewards
