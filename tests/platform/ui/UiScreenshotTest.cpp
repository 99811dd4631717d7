/*
 * Renders one offscreen frame with canvas images, text and a GUI pass over a black background,
 * then samples pixels of the capture. Canvas units become a quarter of a pixel at this width, and
 * Pixel counts y from the bottom, so each sample point follows from an element's anchor, offset
 * and size.
 */
#include <gtest/gtest.h>

#include "platform/core/Script.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Gui.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestScene.h"

namespace engine {
namespace {

using test::MakeCanvas;
using test::MakeImage;

class GreenCorner : public Script {
public:
    void OnGuiPass(GuiEvent&) override { Gui::DrawTexture(Rect{0, 0, 20, 20}, &Texture::White(), Color{0, 1, 0, 1}); }
};

// Needs GL, as the renderer's screenshot test does: the offscreen driver must work here.
TEST(UiScreenshot, CanvasAndGuiPassDrawOverTheScene) {
    World world;
    RenderSystem& render = world.System<RenderSystem>();
    // The window is opened before the canvas is made and the frame runs; without it there is
    // nothing to draw into, so the test stops here.
    ASSERT_TRUE(render.OpenWindow({.width = 270, .height = 480, .offscreen = true}));
    Entity* cam = world.scene().CreateEntity("Main Camera");
    cam->SetTag("MainCamera");
    cam->Add<Camera>()->backgroundColor = Color::Rgb(0, 0, 0);
    cam->Add<GreenCorner>();

    // 270 pixels wide: a quarter of the reference scale.
    Entity* canvas = MakeCanvas(world.scene());
    // 400 units are 100 pixels, so Red covers (0, 0) to (100, 100).
    auto* red = MakeImage(canvas, "Red", {0, 0}, {400, 400}, Color{1, 0, 0, 1})->entity().Get<RectTransform>();
    red->SetAnchors({0, 0}, {0, 0});
    red->pivot = {0, 0};
    // Centred in Red, this covers 25 to 75 on both axes, so (50, 50) shows the blend and (80, 80)
    // plain red.
    UiImage* blue = MakeImage(&red->entity(), "Blue", {0, 0}, {200, 200}, Color{0, 0, 1, 1});
    blue->entity().Add<CanvasGroup>()->alpha = 0.5f;
    UiImage* coin = MakeImage(canvas, "Coin", {0, 400}, {400, 400});
    coin->sprite = SpriteLibrary::Get("Coin");
    auto* label = test::MakeElement(canvas, "Label", {0, -400}, {800, 200})->Add<Text>();
    label->text = "88";
    label->fontSize = 200;
    label->alignment = TextAnchor::MiddleCenter;

    // The request has to come before the frame it is meant to record.
    render.CaptureNextFrame();
    world.RunFrame(0.02f);
    const Image& shot = render.lastCapture();
    ASSERT_EQ(shot.width, 270);

    const Rgba8 redPixel = shot.Pixel(80, 80);
    EXPECT_GT(redPixel.r, 240);
    EXPECT_LT(redPixel.b, 10);
    const Rgba8 blended = shot.Pixel(50, 50);  // blue at half alpha over red
    EXPECT_NEAR(blended.r, 128, 4);
    EXPECT_NEAR(blended.b, 128, 4);
    EXPECT_LT(shot.Pixel(120, 40).r, 10) << "outside the red image";

    const Rgba8 gold = shot.Pixel(135, 240 + 100);  // the coin's middle
    EXPECT_GT(gold.r, 150);
    EXPECT_GT(gold.g, 100);
    EXPECT_LT(gold.b, 80);

    const Rgba8 green = shot.Pixel(10, 480 - 10);  // GUI (10, 10), origin top left
    EXPECT_GT(green.g, 240);
    EXPECT_LT(green.r, 10);

    int lit = 0;
    // The label's centre is 400 / 4 = 100 pixels below the middle, at y = 140. The scan covers 50
    // pixels to either side of x = 135 and asks for only a few bright ones, so it does not depend
    // on exact glyph shapes.
    for (int x = 85; x < 185; ++x) lit += shot.Pixel(x, 140).r > 200 ? 1 : 0;
    EXPECT_GT(lit, 10) << "the label's strokes cross its middle row";
}

}  // namespace
}  // namespace engine
