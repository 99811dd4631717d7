/*
 * Drains SDL's event queue on each Poll and translates keys, mouse, fingers and one controller
 * into InputEvents, with positions in screen pixels from the bottom left. Quit and resize go to
 * WindowHappenings instead. The first Poll also starts the controller subsystem; the controller
 * itself is opened from the device-added event in the loop. Shutdown closes both if SDL still has
 * the subsystem up, and the destructor calls it too.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/render/Screen.h"

namespace engine {
namespace {

// Maps by SDL keycode, which follows the keyboard layout, not the key's place. Letters and digits
// rely on both enums running in the same unbroken order: SDLK_c is SDLK_a + 2, so it gives A + 2,
// which is KeyCode::C. Keys not listed, keypad digits among them, give None, and Poll drops them.
KeyCode KeyFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    switch (key) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_F3: return KeyCode::F3;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        default: return KeyCode::None;
    }
}

// SDL numbers the middle button 2 and the right one 3, while the tracker uses 1 for right and 2
// for middle, so subtracting one would swap them. Extra buttons give -1, which Poll skips.
int MouseButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Normalised window coordinates (top-left origin) to screen pixels (bottom-left origin).
Vector2 FromNormalized(float x, float y) {
    return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}

// Mouse coordinates are in window units, which differ from pixels on high-density displays;
// the sample sits at the centre of the unit it names.
Vector2 FromWindow(Uint32 windowId, int x, int y) {
    int width = 0, height = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &width, &height);
    // An unknown window leaves both sizes 0; the screen size then stands in, which makes the scale
    // 1.
    if (width <= 0 || height <= 0) {
        width = Screen::width();
        height = Screen::height();
    }
    // In an 800x600 window on a 1600x1200 screen, (10, 0) becomes (10.5 * 2, 599.5 * 2) = (21,
    // 1199).
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return {(static_cast<float>(x) + 0.5f) * static_cast<float>(Screen::width()) / w,
            (h - static_cast<float>(y) - 0.5f) * static_cast<float>(Screen::height()) / h};
}

// Sint16 reaches one step further down than up: -32768 / 32767 is about -1.00003, so the low end
// is clamped to keep the range -1 to 1.
float AxisValue(Sint16 raw) {
    float v = static_cast<float>(raw) / 32767.0f;
    return v < -1.0f ? -1.0f : v;
}

}  // namespace

SdlInputSource::~SdlInputSource() { Shutdown(); }

bool SdlInputSource::Available() const { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

void SdlInputSource::Poll(std::vector<InputEvent>& out, size_t capacity, WindowHappenings& happenings) {
    // Tried once only, so a failure is logged once and not on each Poll. A successful start makes
    // SDL queue device-added events for controllers already plugged in, and the loop below opens
    // the first from these.
    if (!controllerTried_) {
        controllerTried_ = true;
        controllerSubsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!controllerSubsystem_) Log::Warning(std::string("Input: no game controller support: ") + SDL_GetError());
    }
    auto push = [&](const InputEvent& e) {
        // The limit counts what `out` already holds. The loop goes on when it is full, so quit,
        // resize and controller changes are still handled.
        if (out.size() < capacity) out.push_back(e);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: happenings.quit = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // data1 and data2 are in window units and serve only if the window is not
                    // found; Screen takes drawable pixels.
                    int width = e.window.data1, height = e.window.data2;
                    if (SDL_Window* window = SDL_GetWindowFromID(e.window.windowID)) {
                        SDL_GL_GetDrawableSize(window, &width, &height);
                    }
                    Screen::SetSize(width, height);
                    happenings.resized = true;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    push({InputEventType::FocusLost});
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND: push({InputEventType::FocusLost}); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Touches arrive as finger events; SDL's mouse copies of them would count twice.
                int button = MouseButtonIndex(e.button.button);
                if (e.button.which == SDL_TOUCH_MOUSEID || button < 0) break;
                push({e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp,
                      button, FromWindow(e.button.windowID, e.button.x, e.button.y)});
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                push({InputEventType::MouseMove, 0, FromWindow(e.motion.windowID, e.motion.x, e.motion.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                InputEventType type = e.type == SDL_FINGERDOWN   ? InputEventType::TouchDown
                                      : e.type == SDL_FINGERUP ? InputEventType::TouchUp
                                                               : InputEventType::TouchMove;
                push({type, static_cast<int64_t>(e.tfinger.fingerId), FromNormalized(e.tfinger.x, e.tfinger.y)});
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                KeyCode key = KeyFromSdl(e.key.keysym.sym);
                if (key == KeyCode::None || e.key.repeat) break;
                InputEvent event{e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp};
                event.key = key;
                push(event);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // For an added device `which` is a device index, but for a removed one and for
                // axis motion it is an instance id, hence the separate controllerId_.
                if (!controller_) OpenController(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (controller_ && e.cdevice.which == controllerId_) {
                    CloseController();
                    // A removed stick sends no more motion, so both axes are reported as 0 here;
                    // otherwise its last tilt would be the latest value sent.
                    push({InputEventType::GamepadAxis, 0});
                    push({InputEventType::GamepadAxis, 1});
                }
                break;
            case SDL_CONTROLLERAXISMOTION: {
                if (!controller_ || e.caxis.which != controllerId_) break;
                // Screen-style axes: up is positive, so the stick's y is flipped.
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                    push({InputEventType::GamepadAxis, 0, {}, KeyCode::None, AxisValue(e.caxis.value)});
                } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                    push({InputEventType::GamepadAxis, 1, {}, KeyCode::None, -AxisValue(e.caxis.value)});
                }
                break;
            }
            default: break;
        }
    }
}

void SdlInputSource::Shutdown() {
    // If SDL was already shut down it freed the controller itself; closing it again would
    // touch freed memory.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        controller_ = nullptr;
        controllerSubsystem_ = false;
        return;
    }
    // The controller must be closed before its subsystem goes. controllerTried_ stays true, so a
    // later Poll does not start the subsystem again.
    CloseController();
    if (controllerSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    controllerSubsystem_ = false;
}

void SdlInputSource::OpenController(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("Input: cannot open game controller: ") + SDL_GetError());
        return;
    }
    controller_ = controller;
    controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("Input: game controller ") + (name ? name : "(unnamed)"));
}

void SdlInputSource::CloseController() {
    if (!controller_) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
    controller_ = nullptr;
    controllerId_ = -1;
}

}  // namespace engine
