#pragma once
#include "platform/core/Component.h"
#include "platform/core/Entity.h"

namespace engine {

// What a UI component is to the layout pass, so the pass reads each entity's components
// without a cast per kind (the casts were a large share of a headless frame).
enum class UiRole { Canvas, Rect, Group, Slider, Button, Graphic };

// Base of the UI components the layout pass reads.
class UiElement : public Component {
public:
    using FamilyRoot = UiElement;

    UiElement() { SetFamily(FamilyTagOf<UiElement>()); }
    UiElement(const UiElement& other) = default;
    virtual UiRole role() const = 0;

    // The component as a UI element, or null for any other component.
    static UiElement* From(Component* c) {
        return c && c->family() == FamilyTagOf<UiElement>() ? static_cast<UiElement*>(c) : nullptr;
    }
    // The entity's first live UI element of this role, or null.
    static UiElement* Find(const Entity& entity, UiRole role);
};

}  // namespace engine
