#pragma once
#include <memory>
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"

namespace game {

// The 3D pieces every scene has: the main camera, the sun and solid boxes.
class SceneBasics {
public:
    // A camera tagged "MainCamera" at `position` looking at `target`.
    static engine::Entity* MainCamera(engine::Scene& scene, engine::Vector3 position, engine::Vector3 target);
    // The directional light, shining along `direction`.
    static engine::Entity* Sun(engine::Scene& scene, engine::Vector3 direction);

    // A child drawn with `mesh` and `material`, placed and scaled in its parent.
    static engine::Entity* Drawn(engine::Scene& scene, engine::Entity& parent, std::string name, const char* mesh,
                                 engine::Vector3 position, engine::Vector3 scale,
                                 std::shared_ptr<engine::Material> material);

    enum class Solid { Ground, Obstacle, None };
    // A static box: drawn, a static collider, and navigation ground or obstacle (None: drawn
    // only). `rotation` in degrees (a tilted ground box is a ramp).
    static engine::Entity* Box(engine::Scene& scene, std::string name, engine::Entity* parent,
                               engine::Vector3 position, engine::Vector3 size, engine::Color color, Solid solid,
                               engine::Vector3 rotation = engine::Vector3(0));
};

}  // namespace game
