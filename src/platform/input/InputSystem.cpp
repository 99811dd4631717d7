/*
 * Turns queued raw events into the frame's pointer, key, axis and gamepad state, and answers reads
 * by name from it. Window polling and the Inject calls fill one queue. ReadInput starts a new
 * frame in the trackers, shows the queue to the tap, applies what is left in order and then
 * advances the key axes. On-screen joysticks are only listed here for lookup; their deflection
 * doesn't enter the named axes.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Joystick.h"

namespace engine {
namespace {

// Bounds the linear search in ReportUnknown as well as the memory; once 16 names are held, further
// unknown ones go unlogged.
constexpr size_t kMaxReportedNames = 16;

}  // namespace

InputSystem::InputSystem(World& world)
    : world_(world),
      horizontal_(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow),
      vertical_(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow) {
    queue_.reserve(kMaxQueuedEvents);
}

InputSystem::~InputSystem() = default;

void InputSystem::ReadInput(float dt) {
    // Everything that lasts one frame is reset before polling and applying, because those steps
    // set resized_ and focusLost_ again; resetting later would wipe this frame's news.
    pointer_.BeginFrame();
    keys_.BeginFrame();
    resized_ = false;
    focusLost_ = false;
    droppedEvents_ = false;
    PollWindow();
    // Runs after polling and before Apply, so whatever the tap leaves in queue_ is what the frame
    // gets. The queue cap is not checked again here.
    if (tap_) tap_->TapFrame(queue_);
    for (const InputEvent& event : queue_) Apply(event);
    queue_.clear();
    // The axes come last because they read the held keys, which this frame's events have just
    // changed.
    horizontal_.Update(keys_, dt);
    vertical_.Update(keys_, dt);
}

void InputSystem::PollWindow() {
    if (!readsWindow || !source_.Available()) return;
    WindowHappenings happenings;
    source_.Poll(queue_, kMaxQueuedEvents, happenings);
    // Only set here, not cleared, so a later poll without a quit doesn't undo the request.
    if (happenings.quit) world_.quitRequested = true;
    resized_ = resized_ || happenings.resized;
}

void InputSystem::TakePending(std::vector<InputEvent>& out) {
    // Polls first so that events still waiting at the window are taken too. The trackers stay as
    // the last ReadInput left them.
    PollWindow();
    out.assign(queue_.begin(), queue_.end());
    queue_.clear();
}

void InputSystem::Shutdown() { source_.Shutdown(); }

void InputSystem::Apply(const InputEvent& event) {
    switch (event.type) {
        case InputEventType::KeyDown: keys_.Press(event.key); break;
        case InputEventType::KeyUp: keys_.Release(event.key); break;
        case InputEventType::GamepadAxis:
            // Ids other than 0 and 1 are ignored, as they would index outside the array. A value
            // of 1.5 is stored as 1; a NaN would pass through std::clamp, so non-finite values
            // become 0.
            if (event.id >= 0 && event.id < static_cast<int64_t>(gamepadAxes_.size())) {
                gamepadAxes_[event.id] = std::isfinite(event.value) ? std::clamp(event.value, -1.0f, 1.0f) : 0.0f;
            }
            break;
        // The release happens at this event's place in the queue, so a key pressed later in the
        // same queue still counts.
        case InputEventType::FocusLost: focusLost_ = true; [[fallthrough]];
        case InputEventType::ReleaseAll:
            pointer_.ReleaseAll();
            keys_.ReleaseAll();
            // Without the resets the smoothed values would glide back to rest, taking up to a
            // third of a second from full deflection at a gravity of 3 per second.
            horizontal_.Reset();
            vertical_.Reset();
            gamepadAxes_.fill(0);
            break;
        default: pointer_.Apply(event, world_.multiTouchEnabled); break;
    }
}

void InputSystem::Inject(const InputEvent& event) {
    // When full, the newest event is the one dropped: the 1024th is queued, the 1025th is not, and
    // those already waiting keep their order.
    if (queue_.size() < kMaxQueuedEvents) {
        queue_.push_back(event);
        return;
    }
    // Warns once until ReadInput clears the flag, so a flood of events doesn't flood the log too.
    if (!droppedEvents_) Log::Warning("Input: event queue full; dropping input until the next frame");
    droppedEvents_ = true;
}

void InputSystem::InjectPointerDown(Vector2 position) { Inject({InputEventType::MouseDown, 0, position}); }
void InputSystem::InjectPointerMove(Vector2 position) { Inject({InputEventType::MouseMove, 0, position}); }
void InputSystem::InjectPointerUp(Vector2 position) { Inject({InputEventType::MouseUp, 0, position}); }
void InputSystem::InjectTouchDown(int64_t finger, Vector2 position) { Inject({InputEventType::TouchDown, finger, position}); }
void InputSystem::InjectTouchMove(int64_t finger, Vector2 position) { Inject({InputEventType::TouchMove, finger, position}); }
void InputSystem::InjectTouchUp(int64_t finger, Vector2 position) { Inject({InputEventType::TouchUp, finger, position}); }

void InputSystem::InjectKeyDown(std::string_view key) {
    if (KeyCode code = LookUpKey(key); code != KeyCode::None) Inject({InputEventType::KeyDown, 0, {}, code});
}

void InputSystem::InjectKeyUp(std::string_view key) {
    if (KeyCode code = LookUpKey(key); code != KeyCode::None) Inject({InputEventType::KeyUp, 0, {}, code});
}

void InputSystem::InjectFocusLost() { Inject({InputEventType::FocusLost}); }

void InputSystem::InjectGamepadAxis(int axis, float value) {
    Inject({InputEventType::GamepadAxis, axis, {}, KeyCode::None, value});
}

bool InputSystem::GetKey(std::string_view name) { return ReadKey(name, Edge::Held); }
bool InputSystem::GetKeyDown(std::string_view name) { return ReadKey(name, Edge::Down); }
bool InputSystem::GetKeyUp(std::string_view name) { return ReadKey(name, Edge::Up); }
bool InputSystem::GetButton(std::string_view name) { return ReadButton(name, Edge::Held); }
bool InputSystem::GetButtonDown(std::string_view name) { return ReadButton(name, Edge::Down); }
bool InputSystem::GetButtonUp(std::string_view name) { return ReadButton(name, Edge::Up); }
float InputSystem::GetAxis(std::string_view name) { return ReadAxis(name, true); }
float InputSystem::GetAxisRaw(std::string_view name) { return ReadAxis(name, false); }

KeyCode InputSystem::LookUpKey(std::string_view name) {
    KeyCode key = KeyCodeFromName(name);
    if (key == KeyCode::None) ReportUnknown("key", name);
    return key;
}

bool InputSystem::KeyEdge(KeyCode key, Edge edge) const {
    switch (edge) {
        case Edge::Held: return keys_.Held(key);
        case Edge::Down: return keys_.Down(key);
        case Edge::Up: return keys_.Up(key);
    }
    return false;
}

bool InputSystem::ReadKey(std::string_view name, Edge edge) { return KeyEdge(LookUpKey(name), edge); }

bool InputSystem::ReadButton(std::string_view name, Edge edge) {
    if (name == "Jump") return KeyEdge(KeyCode::Space, edge);
    if (name == "Submit") return KeyEdge(KeyCode::Return, edge);
    if (name == "Cancel") return KeyEdge(KeyCode::Escape, edge);
    if (name == "Fire1") {
        // Pointer and left ctrl are judged separately, so a pointer release reads as Up even while
        // the key is still held.
        bool pointer = edge == Edge::Held ? pointer_.held() : edge == Edge::Down ? pointer_.pressed() : pointer_.released();
        return pointer || KeyEdge(KeyCode::LeftControl, edge);
    }
    ReportUnknown("button", name);
    return false;
}

float InputSystem::ReadAxis(std::string_view name, bool smoothed) {
    if (name == "Horizontal") return smoothed ? horizontal_.value() : horizontal_.raw();
    if (name == "Vertical") return smoothed ? vertical_.value() : vertical_.raw();
    // Smoothing applies to the two key axes only; from here on both kinds of read agree. A pointer
    // travel of 25 pixels reads as 2.5.
    if (name == "Mouse X") return pointer_.delta().x * kMouseSensitivity;
    if (name == "Mouse Y") return pointer_.delta().y * kMouseSensitivity;
    if (name == "Joystick Axis 1") return GamepadAxis(0);
    if (name == "Joystick Axis 2") return GamepadAxis(1);
    ReportUnknown("axis", name);
    return 0;
}

float InputSystem::GamepadAxis(int axis) const {
    // The index is not checked, so callers must pass 0 or 1. Readings past the dead zone aren't
    // rescaled: 0.18 gives 0, while 0.5 stays 0.5.
    float v = gamepadAxes_[axis];
    return std::fabs(v) < kGamepadDeadZone ? 0.0f : v;
}

void InputSystem::ReportUnknown(std::string_view what, std::string_view name) {
    if (reportedNames_.size() >= kMaxReportedNames) return;
    // Keys, buttons and axes share this list, so a name logged as an unknown key isn't logged
    // again as an unknown button.
    if (std::find(reportedNames_.begin(), reportedNames_.end(), name) != reportedNames_.end()) return;
    reportedNames_.emplace_back(name);
    Log::Error("Input: unknown " + std::string(what) + " name \"" + std::string(name) + "\"");
}

void InputSystem::RegisterJoystick(Joystick* joystick) {
    if (std::find(joysticks_.begin(), joysticks_.end(), joystick) == joysticks_.end()) joysticks_.push_back(joystick);
}

void InputSystem::UnregisterJoystick(Joystick* joystick) { std::erase(joysticks_, joystick); }

Joystick* InputSystem::FindJoystick(JoystickKind kind) const {
    // Searches in order of registration. The pointers aren't owned, so a joystick must unregister
    // before it is destroyed.
    for (Joystick* j : joysticks_) {
        if (j->kind == kind && j->isActiveAndEnabled()) return j;
    }
    return nullptr;
}

}  // namespace engine
