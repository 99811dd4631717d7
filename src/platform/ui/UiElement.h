#pragma once
#include "platform/core/Component.h"

namespace engine {

// What a UI component is to the layout pass, so the pass walks each entity's components with
// one cast instead of one per kind (the casts were a large share of a headless frame).
enum class UiRole { Rect, Group, Slider, Button, Graphic };

// Base of the UI components the layout pass reads.
class UiElement : public Component {
public:
    UiElement() = default;
    UiElement(const UiElement& other) = default;
    virtual UiRole role() const = 0;
};

}  // namespace engine
