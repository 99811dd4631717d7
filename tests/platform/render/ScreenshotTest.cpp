/*
 * Renders a small fixed scene offscreen and judges the picture by single pixels found from world
 * positions. The fixture builds camera, sun, ground and four cubes before each test; a test then
 * asks for a capture, runs one frame and reads the render system's last capture, in that order.
 * Colour checks leave a margin where light and shadow matter, while the background, the
 * first-frame picture and the PNG bytes must match exactly.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

namespace engine {
namespace {

// Needs GL: the offscreen driver (EGL on Mesa) must work wherever the suite runs, so a
// missing GL fails here rather than skipping.
class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs with camera still null.
        ASSERT_TRUE(system.OpenWindow({.width = 270, .height = 480, .offscreen = true}))
            << "offscreen OpenGL 3.3 could not start";
        Entity* cam = world.scene().CreateEntity("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 6, -10});
        cam->transform().LookAt({0, 0, 0});
        camera = cam->Add<Camera>();
        camera->backgroundColor = Color::Rgb(0.2f, 0.4f, 0.6f);
        Entity* sun = world.scene().CreateEntity("Sun");
        // A pitch of 90 degrees turns the light's forward direction straight down, which the top,
        // front and shadow checks rely on.
        sun->transform().SetRotation(math::Euler(90, 0, 0));
        sun->Add<Light>()->shadowStrength = 0.8f;
        Add("Plane", {0, 0, 0}, Color::Rgb(0.8f, 0.8f, 0.8f));
        Add("Cube", {-2, 0.5f, 0}, Color::Rgb(1, 0, 0));
        Add("Cube", {0, 0.5f, 0}, Color::Rgb(0, 1, 0));
        Add("Cube", {2, 0.5f, 0}, Color::Rgb(0, 0, 1));
        // This cube floats: its underside is at 1.5, leaving the ground below it at z = 3 in view
        // of the camera.
        Add("Cube", {0, 2, 3}, Color::Rgb(1, 1, 0));
    }
    void Add(const char* mesh, const Vector3& position, const Color& color) {
        Entity* e = world.scene().CreateEntity(mesh);
        e->transform().SetPosition(position);
        auto* r = e->Add<MeshRenderer>();
        r->SetMesh(mesh);
        r->SetSharedMaterial(Material::Create(mesh, color));
    }
    // Screen point and captured image share one coordinate system, so no flip is needed. The
    // fractions are cut off, and the point must be in view and not hidden by another cube.
    Rgba8 PixelAt(const Vector3& worldPoint) {
        const Vector3 p = camera->WorldToScreenPoint(worldPoint);
        return system.lastCapture().Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    World world;
    // Declared after world because its initialiser uses it; members are initialised in order of
    // declaration.
    RenderSystem& system = world.System<RenderSystem>();
    Camera* camera = nullptr;
};

TEST_F(ScreenshotTest, ColouredCubesUnderTheSun) {
    system.CaptureNextFrame();
    world.RunFrame(0.02f);
    const Image& image = system.lastCapture();
    ASSERT_EQ(image.width, 270);
    ASSERT_EQ(image.height, 480);
    EXPECT_EQ(Screen::width(), 270);

    // The clear colour comes through unlit: 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153.
    EXPECT_EQ(image.Pixel(2, image.height - 3), (Rgba8{51, 102, 153, 255})) << "background";
    // Centres of the top faces: unit cubes centred at 0.5 end at a height of 1.
    const Rgba8 red = PixelAt({-2, 1, 0}), green = PixelAt({0, 1, 0}), blue = PixelAt({2, 1, 0});
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g + red.b, 20);
    EXPECT_GT(green.g, 200);
    EXPECT_LT(green.r + green.b, 20);
    EXPECT_GT(blue.b, 200);
    EXPECT_LT(blue.r + blue.g, 20);

    // Lit top against the unlit front of the same cube: the sun shines straight down.
    const Rgba8 front = PixelAt({0, 0.5f, -0.5f});
    EXPECT_LT(front.g, green.g - 60);
    // The floating cube's shadow falls straight below it.
    const Rgba8 shadowed = PixelAt({0, 0, 3}), open = PixelAt({3, 0, 3});
    // The sight line from the camera to (0, 0, 3) passes z = 0.5 at a height of about 1.15, just
    // above the green cube's top at 1. Moving the camera or the cubes can hide this point.
    EXPECT_GT(open.r, 200);
    EXPECT_LT(shadowed.r, open.r - 80);
    EXPECT_GT(system.stats().drawCalls, 0);
}

// A scene's first frame also draws the view the other levels' ways (so their programs are
// compiled at load); none of that may show in its picture or its counts.
TEST_F(ScreenshotTest, AScenesFirstFrameShowsOnlyItsOwnDrawing) {
    system.CaptureNextFrame();
    world.RunFrame(0.02f);
    // A copy, not a reference, since the second capture replaces the one the system holds.
    const Image plain = system.lastCapture();
    const int drawCalls = system.stats().drawCalls;
    system.SceneLoaded(world.scene());
    system.CaptureNextFrame();
    world.RunFrame(0.02f);
    EXPECT_TRUE(system.lastCapture().rgba == plain.rgba);
    EXPECT_EQ(system.stats().drawCalls, drawCalls);
}

TEST_F(ScreenshotTest, TheLowestQualityDrawsTheViewSmallerAndStretchedWithoutShadows) {
    // Turned off first so that the level set by hand is the one the frame is drawn with.
    system.adaptiveQuality = false;
    system.SetQualityLevel(QualityGovernor::kLevels - 1);
    ASSERT_EQ(system.quality().renderScale, 0.7f);
    system.CaptureNextFrame();
    world.RunFrame(0.02f);
    const Image& image = system.lastCapture();
    ASSERT_EQ(image.width, 270) << "the window keeps its size";
    ASSERT_EQ(image.height, 480);
    EXPECT_EQ(image.Pixel(2, image.height - 3), (Rgba8{51, 102, 153, 255})) << "the stretched view fills the window";
    const Rgba8 red = PixelAt({-2, 1, 0}), blue = PixelAt({2, 1, 0});
    EXPECT_GT(red.r, 200);
    EXPECT_GT(blue.b, 200);
    const Rgba8 below = PixelAt({0, 0, 3}), open = PixelAt({3, 0, 3});
    // At full quality the same two points differ by more than 80.
    EXPECT_NEAR(below.r, open.r, 12) << "no shadow under the floating cube";
}

TEST_F(ScreenshotTest, WritesAPng) {
    const std::string path = ::testing::TempDir() + "render_screenshot.png";
    // A file left by an earlier run would otherwise pass for this one's.
    std::remove(path.c_str());
    system.Screenshot(path);
    // The picture is taken while this frame runs, so the file is looked for afterwards.
    world.RunFrame(0.02f);
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> expected;
    PngWriter::Encode(system.lastCapture(), expected);
    EXPECT_EQ(bytes, expected);
    std::remove(path.c_str());
}

}  // namespace
}  // namespace engine
