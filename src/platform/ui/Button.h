#pragma once
#include <functional>

#include "platform/ui/UiElement.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

// A clickable element: calls onClick when pressed and released over it while interactable
// (and no enclosing CanvasGroup is non-interactable). Its target graphic (default: the graphic
// on the same entity) shows the state: normal, pressed, or disabled. Scenes bind onClick;
// a copy made by Instantiate calls the same function.
class Button : public UiElement, public PointerHandler {
public:
    UiRole role() const override { return UiRole::Button; }
    bool interactable = true;
    std::function<void()> onClick;
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    Button() = default;
    Button(const Button& other);

    // Called on every click of any button of the current world before its onClick (the
    // interface's tap sound); nullptr for none.
    static void SetClickFeedback(void (*feedback)());

    // Interactable here and in every enclosing CanvasGroup.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    // Pushes the visual state to the target graphic; the UI system calls it while laying out.
    void ApplyVisualState();

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;

    void Fields(FieldVisitor& v) override;

protected:
    void OnActiveChanged(bool active) override;

private:
    Graphic* Target() const;
    bool pressed_ = false;
};

}  // namespace engine
