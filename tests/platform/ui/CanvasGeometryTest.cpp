/*
 * Checks the quads that UI elements emit: their alpha, pixel extent, slider fill and glyph
 * placement. The first three tests change components and call Build, which lays out the canvas and
 * gathers the geometry of its passes, while the text tests call BuildGeometry directly with a rect
 * of their own. The fixture's 540x960 window halves canvas units, so pixel sizes seen through
 * Build are half the sizes set on the elements.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestScene.h"

namespace engine {
namespace {

using test::MakeCanvas;
using test::MakeElement;
using test::MakeImage;

// Alpha sits in the top byte of the packed colour, so the shift leaves it as 0 to 255.
uint8_t AlphaOf(const UiQuad& q) { return static_cast<uint8_t>(q.corners[0].color >> 24); }

class CanvasGeometryTest : public ::testing::Test {
protected:
    // Layout has to run first because the passes are read from its result. The mesh is new on each
    // call, so it reflects only the current state of the components.
    UiMesh Build() {
        ui.UpdateLayout();
        UiMesh mesh;
        for (const CanvasPass& pass : ui.layout().passes()) ui.BuildPassGeometry(pass, mesh);
        return mesh;
    }

    // Members are built in order, so the window size is in place before the world and canvas
    // exist, and the guard outlives both.
    test::ScreenSizeGuard screen{540, 960};
    World world;
    UiSystem& ui = world.System<UiSystem>();
    Entity* canvas = MakeCanvas(world.scene());
};

TEST_F(CanvasGeometryTest, GroupAlphasMultiplyDownTheTreeAndZeroHidesTheSubtree) {
    Entity* panel = MakeElement(canvas, "Panel", {0, 0}, {400, 400});
    auto* outer = panel->Add<CanvasGroup>();
    outer->alpha = 0.5f;
    MakeImage(panel, "A", {0, 0}, {100, 100}, Color{1, 1, 1, 0.8f});
    Entity* inner = MakeElement(panel, "Inner", {0, 0}, {100, 100});
    inner->Add<CanvasGroup>()->alpha = 0.5f;
    MakeImage(inner, "B", {0, 0}, {100, 100});

    UiMesh mesh = Build();
    ASSERT_EQ(mesh.quads().size(), 2u);
    EXPECT_EQ(AlphaOf(mesh.quads()[0]), 102);  // 0.8 * 0.5
    // 0.25 * 255 is 63.75, so a value of 64 shows that alpha is rounded, not cut off.
    EXPECT_EQ(AlphaOf(mesh.quads()[1]), 64);   // 0.5 * 0.5

    // At zero the quads are left out altogether rather than emitted transparent, even for B, whose
    // own group is still at 0.5.
    outer->alpha = 0;
    EXPECT_TRUE(Build().quads().empty());
    outer->SetEnabled(false);
    EXPECT_EQ(Build().quads().size(), 2u) << "a disabled group has no effect";
}

TEST_F(CanvasGeometryTest, ScreenCanvasQuadsAreInPixelsAtTheWindowsScale) {
    auto* rt = MakeImage(canvas, "BottomLeft", {0, 0}, {100, 50})->entity().Get<RectTransform>();
    // Anchors and pivot at the bottom left put the rect's corner on the canvas origin, so 100x50
    // units become 50x25 pixels.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->pivot = {0, 0};
    UiMesh mesh = Build();
    ASSERT_EQ(mesh.quads().size(), 1u);
    EXPECT_EQ(Vector2(mesh.quads()[0].corners[0].position), Vector2(0, 0));
    EXPECT_EQ(Vector2(mesh.quads()[0].corners[2].position), Vector2(50, 25));
}

TEST_F(CanvasGeometryTest, SliderValueSetsTheFillExtent) {
    Entity* bar = MakeElement(canvas, "Bar", {0, 0}, {400, 40});
    auto* slider = bar->Add<Slider>();
    UiImage* fill = MakeImage(bar, "Fill", {0, 0}, {0, 0});
    fill->entity().Get<RectTransform>()->Stretch();
    slider->fillRect = fill->entity().Get<RectTransform>();
    // 7 is above the full value and must clamp: it gives 400 * 1 * 0.5 = 200 pixels, just as 1
    // does, while 0.25 gives 50.
    for (float value : {0.25f, 1.0f, 7.0f}) {
        slider->value = value;
        UiMesh mesh = Build();
        ASSERT_EQ(mesh.quads().size(), 1u);
        const float width = mesh.quads()[0].corners[2].position.x - mesh.quads()[0].corners[0].position.x;
        EXPECT_FLOAT_EQ(width, 400 * std::min(value, 1.0f) * 0.5f) << value;
    }
}

TEST_F(CanvasGeometryTest, TextMeasuresByFontSizeAndAlignsInItsRect) {
    Entity* e = MakeElement(canvas, "Label", {0, 0}, {600, 200});
    auto* text = e->Add<Text>();
    text->text = "00";
    text->fontSize = 100;
    const float two = text->PreferredWidth();
    text->text = "0";
    const float one = text->PreferredWidth();
    EXPECT_GT(one, 30);
    EXPECT_NEAR(two, 2 * one, 1e-3f) << "digits share one advance";
    text->fontSize = 50;
    EXPECT_NEAR(text->PreferredWidth(), one / 2, 1e-3f);
    // The widest line sets the width. Three digits at size 50 are 3 * one / 2, as one was measured
    // at size 100.
    text->text = "0\n000";
    EXPECT_NEAR(text->PreferredWidth(), 3 * one / 2, 1e-3f);
    EXPECT_NEAR(text->PreferredHeight(), 2 * text->GetFont().LineHeight(50), 1e-3f);

    text->text = "-40";
    text->alignment = TextAnchor::MiddleCenter;
    UiMesh mesh;
    // This rect is centred on x = 0, so the two ends of centred text must average to about zero.
    text->BuildGeometry({-300, -100, 600, 200}, Color{}, 1, mesh);
    ASSERT_EQ(mesh.quads().size(), 3u);
    const float left = mesh.quads().front().corners[0].position.x;
    const float right = mesh.quads().back().corners[2].position.x;
    EXPECT_NEAR((left + right) / 2, 0, 4) << "centred";

    text->alignment = TextAnchor::UpperRight;
    mesh.Clear();
    text->BuildGeometry({-300, -100, 600, 200}, Color{}, 1, mesh);
    // The rect spans -300 to 300 across and -100 to 100 up, so the last glyph ends near x = 300
    // with its top a little below y = 100.
    EXPECT_NEAR(mesh.quads().back().corners[2].position.x, 300, 5);
    EXPECT_LT(mesh.quads().back().corners[2].position.y, 100);
    EXPECT_GT(mesh.quads().back().corners[2].position.y, 60);
}

TEST_F(CanvasGeometryTest, WrappingBreaksBetweenWords) {
    Entity* e = MakeElement(canvas, "Tip", {0, 0}, {100, 400});
    auto* text = e->Add<Text>();
    text->text = "drag the part onto the car";
    text->fontSize = 30;
    UiMesh mesh;
    text->BuildGeometry({0, 0, 200, 400}, Color{}, 1, mesh);
    EXPECT_GT(mesh.quads().back().corners[2].position.x, 200) << "one line running past the rect";

    text->wrap = true;
    // The unwrapped quads have to go first, or the loop below would find them past the right edge.
    mesh.Clear();
    text->BuildGeometry({0, 0, 200, 400}, Color{}, 1, mesh);
    for (const UiQuad& q : mesh.quads()) EXPECT_LE(q.corners[2].position.x, 200.5f);
    float lowest = 400;
    for (const UiQuad& q : mesh.quads()) lowest = std::min(lowest, q.corners[0].position.y);
    // y grows upwards, so lowest is the bottom of the lowest glyph; it must lie more than two line
    // heights under the rect's top at 400.
    EXPECT_LT(lowest, 400 - 2 * text->GetFont().LineHeight(30));
}

}  // namespace
}  // namespace engine
