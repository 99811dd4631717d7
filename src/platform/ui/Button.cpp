/*
 * Tracks whether a button is held and turns clicks into callbacks. Pointer down, up and exit only
 * change pressed_; the colour is worked out later, when layout calls ApplyVisualState, from
 * pressed_ and the enclosing groups. Interactability is looked up afresh for each click and each
 * tint, so nothing has to be told when a group changes.
 */
#include "platform/ui/Button.h"

#include "platform/core/Entity.h"
#include "platform/core/WorldLocal.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace engine {
namespace {

using Feedback = void (*)();
WorldLocal<Feedback> clickFeedback;

}  // namespace

void Button::SetClickFeedback(void (*feedback)()) { *clickFeedback = feedback; }

// pressed_ is not copied, so a copy of a held button starts released.
Button::Button(const Button& other)
    : UiElement(other),
      interactable(other.interactable),
      onClick(other.onClick),
      targetGraphic(other.targetGraphic),
      normalColor(other.normalColor),
      pressedColor(other.pressedColor),
      disabledColor(other.disabledColor) {}

bool Button::IsInteractable() const {
    if (!interactable) return false;
    // Starts at the button's own entity, so a group beside it counts too; a disabled group is
    // passed over.
    for (const Entity* e = &entity(); e; e = e->parent()) {
        const auto* group = static_cast<const CanvasGroup*>(UiElement::Find(*e, UiRole::Group));
        if (group && group->enabled() && !group->interactable) return false;
    }
    return true;
}

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return static_cast<Graphic*>(UiElement::Find(entity(), UiRole::Graphic));
}

void Button::ApplyVisualState() {
    Graphic* target = Target();
    if (!target) return;
    // Disabled wins over pressed: a button held while its group turns non-interactable shows
    // disabledColor.
    const Color& state = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
    target->SetStateTint(state);
}

void Button::OnPointerDown(PointerEvent&) { pressed_ = true; }
void Button::OnPointerUp(PointerEvent&) { pressed_ = false; }
void Button::OnPointerExit(PointerEvent&) { pressed_ = false; }

void Button::OnPointerClick(PointerEvent&) {
    if (!IsInteractable()) return;
    if (Feedback feedback = *clickFeedback) feedback();
    if (onClick) onClick();
}

void Button::OnActiveChanged(bool active) {
    // Without this, a button hidden while held could come back still looking pressed.
    if (!active) pressed_ = false;
}

void Button::Fields(FieldVisitor& v) {
    v("interactable", interactable);
    v("targetGraphic", targetGraphic);
    v("normalColor", normalColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
}

}  // namespace engine
