/*
 * Puts an indicator under a car's body and tells the camera's tracker which UI the indicators must
 * stay clear of.
 */
#include "scenes/results/OffScreenMarker.h"

#include "combat/OffScreen.h"
#include "combat/OffScreensCameraScript.h"
#include "combat/ParentCalculater.h"
#include "platform/core/Log.h"
#include "platform/ui/SpriteLibrary.h"

namespace game::results {

OffScreen* OffScreenMarker::Attach(engine::Scene& s, engine::Entity& carRoot) {
    const ParentCalculater* car = carRoot.Get<ParentCalculater>();
    engine::Entity* body = car ? car->body.get() : nullptr;
    // A body nested deeper is refused as well, because the holder must end up exactly two levels
    // below the car root.
    if (!body || body->parent() != &carRoot) {
        engine::Log::Warning("OffScreenMarker: '" + carRoot.name() + "' has no body under its root; no indicator");
        return nullptr;
    }
    auto* indicator = s.CreateEntity("OffScreen", body)->Add<OffScreen>();
    indicator->Icon = engine::SpriteLibrary::Get("Circle");
    indicator->Arrow = engine::SpriteLibrary::Get("ArrowUp");
    return indicator;
}

void OffScreenMarker::KeepClearOf(engine::Entity& camera, std::initializer_list<engine::Entity*> ui) {
    auto* tracker = camera.Get<OffScreensCameraScript>();
    // An existing tracker is reused, so further calls extend one keepClear list; repeated roots
    // are not filtered out.
    if (!tracker) tracker = camera.Add<OffScreensCameraScript>();
    for (engine::Entity* root : ui) {
        if (root) tracker->keepClear.emplace_back(root);
    }
}

}  // namespace game::results
