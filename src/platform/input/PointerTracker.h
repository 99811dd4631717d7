#pragma once
#include <array>
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/input/InputEvent.h"

namespace engine {

// The primary pointer (the first touch or the left mouse button), the other mouse buttons
// and the touches on the screen, built from input events one frame at a time.
// Only the touch that pressed first drives the primary pointer; further fingers are counted
// but ignored until it lifts. Edges (pressed, released) last one frame; both can be set in
// the same frame when a press and a release arrive together.
class PointerTracker {
public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kMouseButtons = 3;

    // Starts a frame: clears the edges and forgets touches that ended last frame.
    void BeginFrame();
    // `multiTouch` false: a finger landing while another is down is not tracked at all.
    void Apply(const InputEvent& event, bool multiTouch);
    // Lets go of everything held (focus lost), with the usual release edges.
    void ReleaseAll();

    // Pixels, origin bottom left: the primary pointer, or the mouse while nothing is held.
    Vector2 position() const { return position_; }
    // The primary pointer's travel this frame; a new touch starts from where it lands.
    Vector2 delta() const { return position_ - frameStartPosition_; }
    bool pressed() const { return buttons_[0].down; }
    bool held() const { return buttons_[0].held; }
    bool released() const { return buttons_[0].up; }
    // Touches down this frame, including those that lifted during it.
    int touchCount() const;

    // Button 0 is the primary pointer; 1 and 2 are the right and middle mouse buttons.
    // Other indices read as false.
    bool ButtonDown(int button) const { return ValidButton(button) && buttons_[button].down; }
    bool ButtonHeld(int button) const { return ValidButton(button) && buttons_[button].held; }
    bool ButtonUp(int button) const { return ValidButton(button) && buttons_[button].up; }

private:
    enum class Source : uint8_t { None, Mouse, Touch };
    struct ButtonState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct TouchSlot {
        int64_t id = 0;
        bool active = false;
        bool endedThisFrame = false;
    };

    static bool ValidButton(int button) { return button >= 0 && button < kMouseButtons; }
    void Press(ButtonState& button);
    void Release(ButtonState& button);
    void ApplyMouse(const InputEvent& event);
    void ApplyTouch(const InputEvent& event, bool multiTouch);
    TouchSlot* FindActiveTouch(int64_t id);
    bool AnyTouchActive() const;

    std::array<ButtonState, kMouseButtons> buttons_{};
    std::array<TouchSlot, kMaxTouches> touches_{};
    Source primarySource_ = Source::None;
    int64_t primaryFinger_ = 0;
    Vector2 position_{0, 0};
    Vector2 frameStartPosition_{0, 0};
};

}  // namespace engine
