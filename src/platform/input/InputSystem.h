#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/WorldSystem.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputTap.h"
#include "platform/input/JoystickKind.h"
#include "platform/input/KeyAxis.h"
#include "platform/input/KeyboardState.h"
#include "platform/input/PointerTracker.h"
#include "platform/input/SdlInputSource.h"

namespace engine {

class Joystick;
class World;

// The world's input: pumps SDL's events (when a window exists) and injected ones into the
// frame's pointer, key and axis state at frame step 4. Everything read during a frame was
// fixed at that frame's ReadInput. Tests and the autopilot inject through the same queue as
// SDL, so edges behave identically. Main thread only.
class InputSystem : public WorldSystem {
public:
    // Queued events beyond this are dropped until the next ReadInput.
    static constexpr size_t kMaxQueuedEvents = 1024;
    // Pixels of pointer travel to one unit of "Mouse X" / "Mouse Y".
    static constexpr float kMouseSensitivity = 0.1f;
    // Gamepad stick readings below this magnitude read as 0.
    static constexpr float kGamepadDeadZone = 0.19f;

    explicit InputSystem(World& world);
    ~InputSystem() override;

    // Before the systems that route the pointer (the UI) read it.
    SystemRole role() const override { return SystemRole::Input; }
    void ReadInput(float dt) override;
    void Shutdown() override;

    // Injection, applied at the next ReadInput. Positions are pixels, origin bottom left.
    // The pointer calls act as the left mouse button.
    void Inject(const InputEvent& event);
    void InjectPointerDown(Vector2 position);
    void InjectPointerMove(Vector2 position);
    void InjectPointerUp(Vector2 position);
    void InjectTouchDown(int64_t finger, Vector2 position);
    void InjectTouchMove(int64_t finger, Vector2 position);
    void InjectTouchUp(int64_t finger, Vector2 position);
    // Unknown key names are logged and ignored.
    void InjectKeyDown(std::string_view key);
    void InjectKeyUp(std::string_view key);
    // Axis 0 is "Joystick Axis 1" (right positive), 1 is "Joystick Axis 2" (up positive).
    void InjectGamepadAxis(int axis, float value);
    // The window losing focus (or the app going to the background), as SDL reports it.
    void InjectFocusLost();

    // False leaves the window's events to another world of the process (a kill-cam's replay
    // reads its input from a journal, and the match's world reads the window).
    bool readsWindow = true;
    // Takes the events waiting for the next ReadInput (the window's and injected ones) without
    // applying them, for what runs in place of this world's frames while it stands still; a
    // request to close the window still reaches the world. `out` is replaced.
    void TakePending(std::vector<InputEvent>& out);

    // One tap at a time (nullptr: none); it must outlive its use or be taken off.
    void SetTap(InputTap* tap) { tap_ = tap; }
    InputTap* tap() const { return tap_; }

    const PointerTracker& pointer() const { return pointer_; }
    const KeyboardState& keys() const { return keys_; }

    // Named reads as scripts make them. Unknown names read as 0 / false and are logged.
    bool GetKey(std::string_view name);
    bool GetKeyDown(std::string_view name);
    bool GetKeyUp(std::string_view name);
    // "Jump", "Submit", "Cancel", "Fire1".
    bool GetButton(std::string_view name);
    bool GetButtonDown(std::string_view name);
    bool GetButtonUp(std::string_view name);
    // "Horizontal", "Vertical" (smoothed), "Mouse X", "Mouse Y", "Joystick Axis 1", "Joystick Axis 2".
    float GetAxis(std::string_view name);
    float GetAxisRaw(std::string_view name);

    // True in the frame whose ReadInput saw the window change size.
    bool resizedThisFrame() const { return resized_; }
    // True in the frame whose ReadInput saw the window lose focus or the app go to the
    // background.
    bool focusLostThisFrame() const { return focusLost_; }

    // On-screen joysticks register here while they exist.
    void RegisterJoystick(Joystick* joystick);
    void UnregisterJoystick(Joystick* joystick);
    // The first active and enabled joystick of the kind, or nullptr.
    Joystick* FindJoystick(JoystickKind kind) const;

private:
    enum class Edge { Held, Down, Up };
    enum class AxisKind { Unknown, Horizontal, Vertical, MouseX, MouseY, Gamepad1, Gamepad2 };

    void PollWindow();
    void Apply(const InputEvent& event);
    KeyCode LookUpKey(std::string_view name);
    bool ReadKey(std::string_view name, Edge edge);
    bool ReadButton(std::string_view name, Edge edge);
    bool KeyEdge(KeyCode key, Edge edge) const;
    float ReadAxis(std::string_view name, bool smoothed);
    float GamepadAxis(int axis) const;
    // Logs an unknown name once; a bounded number of names are remembered.
    void ReportUnknown(std::string_view what, std::string_view name);

    World& world_;
    SdlInputSource source_;
    std::vector<InputEvent> queue_;
    InputTap* tap_ = nullptr;
    PointerTracker pointer_;
    KeyboardState keys_;
    KeyAxis horizontal_;
    KeyAxis vertical_;
    std::array<float, 2> gamepadAxes_{};
    bool resized_ = false;
    bool focusLost_ = false;
    bool droppedEvents_ = false;
    std::vector<Joystick*> joysticks_;
    std::vector<std::string> reportedNames_;
};

}  // namespace engine
