/*
 * Forwards scripts' input reads to the InputSystem of whichever world is current when the call is
 * made, and keeps no state of its own. Pointer reads go to that system's pointer tracker, while
 * key, button and axis names are passed on for the system to resolve. The system is looked up
 * again on every call, so a change of current world shows in the very next read.
 */
#include "platform/input/Input.h"

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace engine {
namespace {

// Null only when no world is current, which callers must test. The system is made on first use, so
// a mere read can create it.
InputSystem* CurrentInput() {
    World* world = World::Current();
    return world ? &world->System<InputSystem>() : nullptr;
}

}  // namespace

bool Input::focusLostThisFrame() {
    InputSystem* input = CurrentInput();
    return input && input->focusLostThisFrame();
}

bool Input::GetMouseButtonDown(int button) {
    InputSystem* input = CurrentInput();
    return input && input->pointer().ButtonDown(button);
}

bool Input::GetMouseButton(int button) {
    InputSystem* input = CurrentInput();
    return input && input->pointer().ButtonHeld(button);
}

bool Input::GetMouseButtonUp(int button) {
    InputSystem* input = CurrentInput();
    return input && input->pointer().ButtonUp(button);
}

// Without a world this gives the origin, which a caller can't tell from a pointer in the bottom
// left corner.
Vector3 Input::mousePosition() {
    InputSystem* input = CurrentInput();
    if (!input) return {0, 0, 0};
    Vector2 p = input->pointer().position();
    return {p.x, p.y, 0};
}

int Input::touchCount() {
    InputSystem* input = CurrentInput();
    return input ? input->pointer().touchCount() : 0;
}

bool Input::GetKey(std::string_view name) {
    InputSystem* input = CurrentInput();
    return input && input->GetKey(name);
}

bool Input::GetKeyDown(std::string_view name) {
    InputSystem* input = CurrentInput();
    return input && input->GetKeyDown(name);
}

bool Input::GetKeyUp(std::string_view name) {
    InputSystem* input = CurrentInput();
    return input && input->GetKeyUp(name);
}

bool Input::GetButton(std::string_view name) {
    InputSystem* input = CurrentInput();
    return input && input->GetButton(name);
}

bool Input::GetButtonDown(std::string_view name) {
    InputSystem* input = CurrentInput();
    return input && input->GetButtonDown(name);
}

bool Input::GetButtonUp(std::string_view name) {
    InputSystem* input = CurrentInput();
    return input && input->GetButtonUp(name);
}

float Input::GetAxis(std::string_view name) {
    InputSystem* input = CurrentInput();
    return input ? input->GetAxis(name) : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) {
    InputSystem* input = CurrentInput();
    return input ? input->GetAxisRaw(name) : 0.0f;
}

}  // namespace engine
