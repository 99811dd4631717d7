/*
 * Turns the distance between this entity and a target into a colour on a separate marker,
 * refreshed each frame.
 */
#include "garage/CheckDistance.h"

#include "platform/render/Outline.h"

namespace game {

void CheckDistance::OnFrame() {
    engine::Entity* target = _checkTarget.get();
    // Without a target the last distance and colour stay in place.
    if (!target) return;
    distance = glm::distance(transform().position(), target->transform().position());
    engine::Entity* outlined = _outlineObject.get();
    if (auto* outline = outlined ? outlined->Get<engine::Outline>() : nullptr) {
        // The comparison is strict, so a distance of exactly kPlaceRadius is still red.
        outline->SetOutlineColor(distance < kPlaceRadius ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1});
    }
}

}  // namespace game
