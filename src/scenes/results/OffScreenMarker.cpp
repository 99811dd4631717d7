#include "scenes/results/OffScreenMarker.h"

#include "combat/OffScreen.h"
#include "combat/ParentCalculater.h"
#include "platform/core/Log.h"
#include "platform/ui/SpriteLibrary.h"

namespace game::results {

OffScreen* OffScreenMarker::Attach(engine::Scene& s, engine::Entity& carRoot) {
    const ParentCalculater* car = carRoot.Get<ParentCalculater>();
    engine::Entity* body = car ? car->body.get() : nullptr;
    if (!body || body->parent() != &carRoot) {
        engine::Log::Warning("OffScreenMarker: '" + carRoot.name() + "' has no body under its root; no indicator");
        return nullptr;
    }
    auto* indicator = s.CreateEntity("OffScreen", body)->Add<OffScreen>();
    indicator->Icon = engine::SpriteLibrary::Get("Circle");
    indicator->Arrow = engine::SpriteLibrary::Get("ArrowUp");
    return indicator;
}

}  // namespace game::results
