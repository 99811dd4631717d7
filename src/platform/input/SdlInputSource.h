#pragma once
#include <cstdint>
#include <vector>

#include "platform/input/InputEvent.h"

namespace engine {

// Window-level happenings of one poll that are not input events.
struct WindowHappenings {
    bool quit = false;
    bool resized = false;
};

// Turns SDL's event queue into input events. Only pumps once SDL video is up (a window
// exists); headless runs and tests leave it idle. Opens the first game controller for the
// "Joystick Axis" axes. SDL types stay inside the .cpp.
class SdlInputSource {
public:
    SdlInputSource() = default;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;
    ~SdlInputSource();

    bool Available() const;
    // Drains SDL's queue. Appends input events while `out` holds fewer than `capacity`; later
    // ones are dropped so a flood cannot grow the queue. A resize updates Screen's size.
    void Poll(std::vector<InputEvent>& out, size_t capacity, WindowHappenings& happenings);
    // Closes the controller and the subsystem it opened. Safe to call twice.
    void Shutdown();

private:
    void OpenController(int deviceIndex);
    void CloseController();

    bool controllerTried_ = false;
    bool controllerSubsystem_ = false;
    void* controller_ = nullptr;
    int32_t controllerId_ = -1;
};

}  // namespace engine
