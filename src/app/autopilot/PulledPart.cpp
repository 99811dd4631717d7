/*
 * Turns the screen gap between a held part and its target into an offset added to the finger
 * position, projecting both through the main camera.
 */
#include "app/autopilot/PulledPart.h"

#include <vector>

#include "garage/UpgradeFollowFinger.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace app {
namespace {

engine::Vector2 ScreenOfWorld(const engine::Camera& camera, const engine::Entity& e) {
    const engine::Vector3 p = camera.WorldToScreenPoint(e.transform().position());
    return {p.x, p.y};
}

}  // namespace

std::optional<engine::Vector2> PulledPartPlace(engine::World& world, engine::Vector2 finger) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    std::vector<game::UpgradeFollowFinger*> parts;
    for (const engine::Entity* root : world.scene().roots()) root->GetAllInChildren(parts);
    for (const game::UpgradeFollowFinger* part : parts) {
        const engine::Entity* place = part->_correctTarget.get();
        // The first part that is pressed and has a target decides. With the finger at (110, 190),
        // the part at (100, 200) and its place at (160, 180), the result is (170, 170).
        if (part->_buttonPressed && place)
            return finger + ScreenOfWorld(*camera, *place) - ScreenOfWorld(*camera, part->entity());
    }
    return std::nullopt;
}

}  // namespace app
