/*
 * Runs a script's GUI hook through the UI system and checks which events it receives and what
 * geometry remains. Indicator stores each event type and the matrix it starts with, then draws a
 * texture and a label. The tests trigger passes with a whole frame or with RoutePointer and
 * GuiPass, then read the quads from guiMesh.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Script.h"
#include "platform/core/World.h"
#include "platform/render/Texture.h"
#include "platform/ui/Gui.h"
#include "platform/ui/GuiEvent.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestScene.h"

namespace engine {
namespace {

// Draws a 10x20 texture at (100, 50) turned a quarter about its top-left corner, and a label.
class Indicator : public Script {
public:
    std::vector<GuiEventType> seen;
    // Zero until a pass runs, so the identity check below fails if OnGuiPass was not called.
    Matrix4 matrixAtStart{0};

    void OnGuiPass(GuiEvent& event) override {
        seen.push_back(event.type());
        matrixAtStart = Gui::matrix();
        // Kept so it can be restored before the label, because a matrix set here applies to the
        // draws that follow it.
        const Matrix4 kept = Gui::matrix();
        // Read from right to left: move (100, 50) to the origin, turn by 90 degrees, move back.
        // GUI y runs downwards, so the turn looks clockwise on screen.
        const Matrix4 turn = glm::translate(Matrix4(1), Vector3(100, 50, 0)) *
                             glm::rotate(Matrix4(1), glm::radians(90.0f), Vector3(0, 0, 1)) *
                             glm::translate(Matrix4(1), Vector3(-100, -50, 0));
        Gui::SetMatrix(turn);
        Gui::DrawTexture(Rect{100, 50, 10, 20}, &Texture::White(), Color{1, 0, 0, 1});
        Gui::SetMatrix(kept);
        Gui::Label(Rect{0, 0, 200, 40}, "12", GuiStyle{.fontSize = 32});
    }
};

class GuiPassTest : public ::testing::Test {
protected:
    test::ScreenSizeGuard screen{540, 960};
    World world;
    UiSystem& ui = world.System<UiSystem>();
    Indicator* indicator = world.scene().CreateEntity("Camera")->Add<Indicator>();
};

TEST_F(GuiPassTest, MatrixTransformsTheDrawnRectAndIsResetForEveryEvent) {
    world.RunFrame(0.02f);
    EXPECT_EQ(indicator->seen, (std::vector<GuiEventType>{GuiEventType::Layout, GuiEventType::Repaint}));
    EXPECT_EQ(indicator->matrixAtStart, Matrix4(1));

    const auto& quads = ui.guiMesh().quads();
    ASSERT_GE(quads.size(), 3u) << "the texture and two glyphs";
    const UiQuad& q = quads[0];
    // (x, y) -> (100 - (y - 50), 50 + (x - 100)) for the corners (100,50), (110,50), (110,70), (100,70).
    const Vector2 expected[4] = {{100, 50}, {100, 60}, {80, 60}, {80, 50}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(q.corners[i].position.x, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(q.corners[i].position.y, expected[i].y, 1e-4f) << i;
    }
    // Red is in the low byte and alpha in the high one, so opaque red packs to 0xff0000ff.
    EXPECT_EQ(q.corners[0].color, 0xff0000ffu);
    // The texture's top row (v = 1) sits at the rect's top edge (smallest GUI y).
    EXPECT_EQ(q.corners[0].uv.y, 1.0f);

    // The label was drawn with the kept identity matrix, inside its rect's top-left.
    for (size_t i = 1; i < quads.size(); ++i) {
        EXPECT_GE(quads[i].corners[0].position.x, 0);
        EXPECT_LE(quads[i].corners[0].position.y, 40);
        EXPECT_GE(quads[i].corners[2].position.y, 0);
    }
}

TEST_F(GuiPassTest, PointerEventsRunTheirOwnPassesAndDrawNothing) {
    world.RunFrame(0.02f);
    indicator->seen.clear();
    // The flags after the position are pressed, held and released.
    ui.RoutePointer({{10, 900}, true, true, false});
    ui.GuiPass();
    EXPECT_EQ(indicator->seen,
              (std::vector<GuiEventType>{GuiEventType::MouseDown, GuiEventType::Layout, GuiEventType::Repaint}));
    // Indicator issues the same draws for each event, one texture and two glyphs. Three quads
    // therefore mean that neither the earlier frame nor the two other passes left anything in the
    // mesh.
    EXPECT_EQ(ui.guiMesh().quads().size(), 3u) << "only the repaint recorded";
}

}  // namespace
}  // namespace engine
