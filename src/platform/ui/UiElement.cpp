/*
 * Picks an entity's first UI element of a role, in component order, passing over ones queued for
 * destruction.
 */
#include "platform/ui/UiElement.h"

namespace engine {

UiElement* UiElement::Find(const Entity& entity, UiRole role) {
    for (const auto& c : entity.components()) {
        UiElement* element = From(c.get());
        if (element && element->role() == role && !element->destroyQueued()) return element;
    }
    return nullptr;
}

}  // namespace engine
