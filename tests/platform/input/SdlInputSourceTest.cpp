/*
 * Hand-made events go into SDL's queue, one world step reads them, and the static Input and Screen
 * state is then compared with numbers worked out from a 200 x 100 window. The fixture keeps the
 * window and Screen at the same size, because pixel positions are derived from it. A test has to
 * step after pushing and before checking, and what it pushed beforehand is seen together in that
 * one frame.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Drives the real SDL queue through the dummy video driver: what SDL reports in window
// coordinates (top-left origin) must reach scripts as pixels from the bottom left.
class SdlInputSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
        window = SDL_CreateWindow("input", 0, 0, 200, 100, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        Screen::SetSize(200, 100);
        t = std::make_unique<TestWorld>();
        t->world.System<InputSystem>();  // a reader would create it only after the frame
        t->Step();  // drains the window's own start-up events
    }
    void TearDown() override {
        // The world goes first, while the window and SDL still exist. This also runs after a
        // skipped or failed SetUp, so the window may be null. Screen's size is static and would
        // otherwise leak into later tests.
        t.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }
    void PushMouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window);
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<TestWorld> t;
};

TEST_F(SdlInputSourceTest, MouseIsFlippedToABottomLeftOrigin) {
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 0);
    t->Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The half places the position at the pixel's centre: x is 10 + 0.5, and y is 100 - 0 - 0.5 =
    // 99.5.
    EXPECT_EQ(Input::mousePosition(), Vector3(10.5f, 99.5f, 0));
    PushMouseButton(SDL_MOUSEBUTTONUP, 199, 99);
    t->Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(199.5f, 0.5f, 0));
}

TEST_F(SdlInputSourceTest, TouchesAreReadOnceNotAgainAsTheirMouseCopies) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 3;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.25f;
    SDL_PushEvent(&e);
    // SDL marks mouse events it makes from touches with this id. Read as a real click, it would
    // move the position to (150.5, 89.5).
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 150, 10, SDL_TOUCH_MOUSEID);
    t->Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Finger coordinates are fractions of the window: 0.25 * 200 = 50 and (1 - 0.25) * 100 = 75,
    // with no half pixel added.
    EXPECT_EQ(Input::mousePosition(), Vector3(50, 75, 0));
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(SdlInputSourceTest, KeysQuitAndResizeReachTheWorld) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_LSHIFT;
    SDL_PushEvent(&key);
    // SDL copies an event when it is pushed, so the same struct can be changed and sent again.
    key.key.repeat = 1;
    key.key.keysym.sym = SDLK_SPACE;  // auto-repeat makes no press
    SDL_PushEvent(&key);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    SDL_SetWindowSize(window, 300, 120);
    t->Step();
    EXPECT_TRUE(Input::GetKeyDown("left shift"));
    EXPECT_FALSE(Input::GetKey("space"));
    EXPECT_TRUE(t->world.quitRequested);
    EXPECT_EQ(Screen::width(), 300);
    EXPECT_EQ(Screen::height(), 120);
    EXPECT_TRUE(t->world.System<InputSystem>().resizedThisFrame());
}

}  // namespace
