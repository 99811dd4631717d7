/*
 * Looks for a screen point whose UI raycast lands on the target or a descendant, trying the aim
 * first and then a fixed grid of 55 points.
 */
#include "app/autopilot/VisiblePoint.h"

#include "platform/core/Entity.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace app {
namespace {

bool IsWithin(const engine::Entity* e, const engine::Entity& ancestor) {
    for (; e; e = e->parent()) {
        if (e == &ancestor) return true;
    }
    return false;
}

}  // namespace

std::optional<engine::Vector2> VisiblePoint(engine::UiSystem& ui, const engine::Entity& target, engine::Vector2 aim) {
    const auto* rect = target.Get<engine::RectTransform>();
    // Written as a negated comparison so that a NaN width is refused too.
    if (!rect || rect->onWorldCanvas() || !(rect->rect().width > 0)) return std::nullopt;
    engine::Vector3 corners[4];
    rect->GetCorners(corners);
    // Corners 0 and 2 are opposite: with lo (100, 50) and hi (300, 150), the share (0.5, 0.3)
    // gives (200, 80).
    const engine::Vector2 lo(corners[0]), hi(corners[2]);
    const engine::Vector2 aimed = lo + (hi - lo) * aim;
    if (IsWithin(ui.Raycast(aimed), target)) return aimed;
    constexpr float kAcross[] = {0.5f, 0.4f, 0.6f, 0.3f, 0.7f, 0.2f, 0.8f, 0.1f, 0.9f, 0.04f, 0.96f};
    constexpr float kUp[] = {0.5f, 0.3f, 0.7f, 0.1f, 0.9f};
    // Each row is swept from its middle outwards before the next row is tried.
    for (float up : kUp) {
        for (float across : kAcross) {
            const engine::Vector2 at = lo + (hi - lo) * engine::Vector2(across, up);
            if (IsWithin(ui.Raycast(at), target)) return at;
        }
    }
    return std::nullopt;
}

}  // namespace app
