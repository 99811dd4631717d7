/*
 * Checks where RectTransforms end up on screen after UpdateLayout, and which scale factor a Canvas
 * derives from the window size. The parameterised test lays out the same three elements for each
 * WindowCase and multiplies their canvas units by expectedScale to get pixels, with the origin at
 * the bottom left.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestScene.h"

namespace engine {
namespace {

using test::MakeCanvas;
using test::MakeElement;

// expectedScale is the number of pixels per canvas unit in a window of this size.
struct WindowCase {
    int width;
    int height;
    float expectedScale;
};

class RectLayoutTest : public ::testing::TestWithParam<WindowCase> {};

// A corner badge, a stretched bar and a centred box on the same canvas, at several windows.
TEST_P(RectLayoutTest, AnchorsKeepEdgesAtTheWindowsEdges) {
    const WindowCase c = GetParam();
    test::ScreenSizeGuard screen(c.width, c.height);
    World world;
    Entity* canvas = MakeCanvas(world.scene());

    auto* corner = MakeElement(canvas, "Corner", {-20, -30}, {100, 50})->Get<RectTransform>();
    // With anchor and pivot both at the top right, (-20, -30) is the distance of the rect's own
    // top-right corner from the window's.
    corner->SetAnchors({1, 1}, {1, 1});
    corner->pivot = {1, 1};
    auto* bar = MakeElement(canvas, "Bar", {0, 0}, {-40, 80})->Get<RectTransform>();
    // The anchors span the full width, so the size of -40 is relative to it and leaves 20 free at
    // each end. Both anchors have y = 0, so 80 remains a plain height.
    bar->SetAnchors({0, 0}, {1, 0});
    bar->pivot = {0.5f, 0};
    auto* box = MakeElement(canvas, "Box", {0, 0}, {200, 200})->Get<RectTransform>();

    UiSystem& ui = world.System<UiSystem>();
    ui.UpdateLayout();
    const float s = c.expectedScale;
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);

    Vector3 corners[4];
    // Corner 0 is the bottom left and corner 2 the top right.
    corner->GetCorners(corners);
    EXPECT_NEAR(corners[2].x, w - 20 * s, 1e-3f);
    EXPECT_NEAR(corners[2].y, h - 30 * s, 1e-3f);
    EXPECT_NEAR(corners[0].x, w - 120 * s, 1e-3f);

    bar->GetCorners(corners);
    EXPECT_NEAR(corners[0].x, 20 * s, 1e-3f);
    EXPECT_NEAR(corners[2].x, w - 20 * s, 1e-3f);
    EXPECT_NEAR(corners[0].y, 0, 1e-3f);
    EXPECT_NEAR(corners[2].y, 80 * s, 1e-3f);

    EXPECT_NEAR(box->ScreenPoint().x, w / 2, 1e-3f);
    EXPECT_NEAR(box->ScreenPoint().y, h / 2, 1e-3f);
    box->GetCorners(corners);
    EXPECT_NEAR(corners[2].x - corners[0].x, 200 * s, 1e-3f);
}

// Each scale is the smaller of width / 1080 and height / 1920. 1920x1080 gives min(1.78, 0.5625) =
// 0.5625, and 1080x2400 gives min(1, 1.25) = 1.
INSTANTIATE_TEST_SUITE_P(Windows, RectLayoutTest,
                         ::testing::Values(WindowCase{1080, 1920, 1.0f}, WindowCase{540, 960, 0.5f},
                                           WindowCase{1920, 1080, 1080.0f / 1920.0f}, WindowCase{1080, 2400, 1.0f}));

TEST(RectLayout, MatchByHeightBlendsInLogSpace) {
    Canvas canvas;
    canvas.scaleMode = CanvasScaleMode::MatchWidthOrHeight;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor({1920, 1080}), 1920.0f / 1080.0f) << "by width";
    canvas.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor({540, 960}), 0.5f);
    // Half-way in log space is the geometric mean, sqrt(2 * 0.5) = 1, where a plain average would
    // give 1.25.
    canvas.matchWidthOrHeight = 0.5f;
    // Twice as wide and half as tall as the reference: the two cancel out.
    EXPECT_NEAR(canvas.ScaleFactor({2160, 960}), 1.0f, 1e-5f);
}

TEST(RectLayout, LocalScaleAndRotationTurnTheDrawnRectAboutItsPivot) {
    test::ScreenSizeGuard screen(1080, 1920);
    World world;
    Entity* canvas = MakeCanvas(world.scene());
    Entity* number = MakeElement(canvas, "Number", {0, 0}, {100, 50});
    number->transform().SetLocalScale({2, 2, 1});
    number->transform().SetLocalRotation(math::Euler(0, 0, 90));
    world.System<UiSystem>().UpdateLayout();

    Vector3 corners[4];
    number->Get<RectTransform>()->GetCorners(corners);
    // Bottom-left (-50, -25) scaled to (-100, -50) and turned a quarter counter-clockwise.
    EXPECT_NEAR(corners[0].x, 540 + 50, 1e-3f);
    // A quarter turn takes (x, y) to (-y, x), so (-100, -50) becomes (50, -100), measured from the
    // pivot at (540, 960).
    EXPECT_NEAR(corners[0].y, 960 - 100, 1e-3f);
    EXPECT_NEAR(corners[2].x, 540 - 50, 1e-3f);
    EXPECT_NEAR(corners[2].y, 960 + 100, 1e-3f);
}

}  // namespace
}  // namespace engine
