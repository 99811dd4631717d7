/*
 * Checks the markers drawn at the screen's edge for cars out of view. The geometry helpers are
 * tested on their own with tables of points and expected results; the other tests build an
 * IndicatorWorld, step it frame by frame and read the quads left in the GUI mesh. Nothing can be
 * seen there until the script has been added and the game is in Play, so most drawing tests take
 * two steps before they look. Expected rectangles come from the screen size and the script's own
 * sizes.
 */
#include "combat/OffScreensCameraScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "combat/OffScreen.h"
#include "flow/GameManagerRig.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "support/RectOverlap.h"
#include "support/TestCar.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::OffScreensCameraScript;

constexpr float kPhoneWidth = 540;
constexpr float kPhoneHeight = 960;
// 960 / 30 = 32 pixels. Given to Place as the inset, it makes the inner rectangle run from 32 to
// 508 across and from 32 to 928 down.
constexpr float kIcon = kPhoneHeight / 30;
// Taken from the script's own SizesFor, so the expected rectangles below follow its sizing instead
// of repeating numbers.
const OffScreensCameraScript::Sizes kSizes = OffScreensCameraScript::SizesFor(kPhoneHeight);

// A main camera at the origin looking along +z, bot cars each carrying an indicator under its
// body (`car` and `indicator` are the first's), and the game in Play. The camera script is added
// in the indicators' first frame and draws from the second.
struct IndicatorWorld {
    flow_test::GameManagerRig rig;
    engine::Camera* camera = nullptr;
    testing_support::TestCar car;
    game::OffScreen* indicator = nullptr;
    // Must stay the last member: its constructor runs the lambda that fills rig, camera, car and
    // indicator. Were it declared earlier, their initialisers would run afterwards and reset what
    // the lambda had stored.
    testing_support::TestWorld t;

    explicit IndicatorWorld(Vector3 carPosition) : IndicatorWorld(std::vector<Vector3>{carPosition}) {}
    explicit IndicatorWorld(const std::vector<Vector3>& carPositions)
        : t([this, carPositions](engine::Scene& s) {
              engine::Screen::SetSize(static_cast<int>(kPhoneWidth), static_cast<int>(kPhoneHeight));
              rig.Build(s);
              engine::Entity* cameraEntity = s.CreateEntity("Main Camera");
              cameraEntity->SetTag("MainCamera");
              camera = cameraEntity->Add<engine::Camera>();
              for (size_t i = 0; i < carPositions.size(); ++i) {
                  testing_support::TestCar bot = testing_support::TestCar::Build(s, "Bot" + std::to_string(i + 1), false)
                                                     .WithStanding(300, {0.1f, 0.8f, 0.3f, 1});
                  bot.root->transform().SetPosition(carPositions[i]);
                  auto* marker = s.CreateEntity("OffScreen", bot.body)->Add<game::OffScreen>();
                  marker->Icon = engine::SpriteLibrary::Get("Circle");
                  marker->Arrow = engine::SpriteLibrary::Get("ArrowUp");
                  // The comma puts both assignments under the one condition, so later cars leave
                  // the first one's handles alone.
                  if (i == 0) car = bot, indicator = marker;
              }
          }) {
        t.world.System<engine::UiSystem>();
        // Possible only after the scene is built, because rig.Build runs inside t's constructor.
        // Without Play no marker is drawn.
        rig.manager->gameState = game::GameState::Play;
    }

    const engine::UiMesh& gui() { return t.world.System<engine::UiSystem>().guiMesh(); }
    // Dereferences the lookup unchecked, so call it only once the script is on the camera; the
    // tests step at least one frame first.
    OffScreensCameraScript& tracker() { return *camera->entity().Get<OffScreensCameraScript>(); }
};

// True when a drawn quad spans exactly this GUI rectangle (the icon).
bool DrawnOver(const engine::UiMesh& mesh, float x, float y, float w, float h) {
    return std::any_of(mesh.quads().begin(), mesh.quads().end(), [&](const engine::UiQuad& q) {
        // The limits start inside out, so the first corner replaces all four.
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const auto& corner : q.corners) {
            minX = std::min(minX, corner.position.x);
            maxX = std::max(maxX, corner.position.x);
            minY = std::min(minY, corner.position.y);
            maxY = std::max(maxY, corner.position.y);
        }
        const float e = 0.01f;
        return std::abs(minX - x) < e && std::abs(minY - y) < e && std::abs(maxX - (x + w)) < e &&
               std::abs(maxY - (y + h)) < e;
    });
}

// x and y stay as they are and only a negative depth changes sign: (1, 2, -5) becomes (1, 2, 5). A
// depth of exactly 0 turns into a tiny positive one.
TEST(OffScreensCameraScriptTest, FixBehindCameraMirrorsPointsBehindToTheFront) {
    IndicatorWorld w({0, 0, 10});
    // Dereferenced with no frame stepped: the main camera in the scene is enough for Instance to
    // return a script.
    const OffScreensCameraScript& tracker = *OffScreensCameraScript::Instance();
    const struct {
        Vector3 p;
        Vector3 fixed;
    } cases[] = {
        {{1, 2, 5}, {1, 2, 5}},
        {{1, 2, 0}, {1, 2, 0.00001f}},
        {{1, 2, -5}, {1, 2, 5}},
        {{-3, 0, -0.5f}, {-3, 0, 0.5f}},
    };
    for (const auto& c : cases) {
        const Vector3 got = tracker.FixBehindCamera(c.p);
        EXPECT_NEAR(got.x, c.fixed.x, 1e-6f);
        EXPECT_NEAR(got.y, c.fixed.y, 1e-6f);
        // The tolerance is a tenth of the 0.00001 expected for depth 0, so a result of plain 0
        // would fail.
        EXPECT_NEAR(got.z, c.fixed.z, 1e-6f);
    }
}

// Place clamps the point to the inner rectangle for the centre, and the direction is the unit
// vector from that centre to the point. For (-100, -100) the centre is (32, 32) and the difference
// (-132, -132), which gives about -0.707 on both axes. GUI y grows downwards, so y = 5000 lies
// below the screen and points along (0, 1).
TEST(OffScreensCameraScriptTest, OnlyPointsOutsideTheInnerRectangleGetAnIndicator) {
    const float inv = 1 / std::sqrt(2.0f);
    const struct {
        Vector2 gui;
        bool placed;
        Vector2 centre;
        Vector2 direction;
    } cases[] = {
        {{270, 480}, false, {}, {}},                             // on screen
        {{kIcon, kIcon}, false, {}, {}},                         // on the inner rectangle's corner
        {{10, 480}, true, {kIcon, 480}, {-1, 0}},                // between the left edge and the rectangle
        {{kPhoneWidth - kIcon + 0.01f, 480}, false, {}, {}},              // within the tolerance
        {{900, 480}, true, {kPhoneWidth - kIcon, 480}, {1, 0}},           // far right
        {{-100, -100}, true, {kIcon, kIcon}, {-inv, -inv}},      // above and left of the screen
        {{270, 5000}, true, {270, kPhoneHeight - kIcon}, {0, 1}},          // below
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gui.x << "," << c.gui.y);
        OffScreensCameraScript::Placement place;
        // A wrong answer ends the whole test here, before an output that may not have been filled
        // in is read.
        ASSERT_EQ(OffScreensCameraScript::Place(c.gui, kPhoneWidth, kPhoneHeight, kIcon, place), c.placed);
        if (!c.placed) continue;
        EXPECT_NEAR(place.centre.x, c.centre.x, 1e-4f);
        EXPECT_NEAR(place.centre.y, c.centre.y, 1e-4f);
        EXPECT_NEAR(place.direction.x, c.direction.x, 1e-5f);
        EXPECT_NEAR(place.direction.y, c.direction.y, 1e-5f);
    }
}

// One condition is broken at a time and restored before the next, so each false has a single
// cause. The first check shows that the cube counts as visible to begin with.
TEST(OffScreensCameraScriptTest, HiddenRenderersCountAsOffScreen) {
    IndicatorWorld w({0, 0, 10});
    engine::Entity& holder = w.indicator->entity();
    engine::Entity* part = w.t.scene().CreateEntity("Part", &holder);
    auto* renderer = part->Add<engine::MeshRenderer>();
    renderer->SetMesh("Cube");
    // Taken once and used throughout, as the camera never moves; only the cube's holder does.
    const engine::Frustum view(w.camera->viewProjection());

    EXPECT_TRUE(OffScreensCameraScript::IsVisible(holder, view));
    renderer->SetEnabled(false);
    EXPECT_FALSE(OffScreensCameraScript::IsVisible(holder, view)) << "disabled renderer";
    renderer->SetEnabled(true);
    part->SetActive(false);
    EXPECT_FALSE(OffScreensCameraScript::IsVisible(holder, view)) << "inactive child";
    part->SetActive(true);
    holder.transform().SetPosition({0, 0, -10});
    EXPECT_FALSE(OffScreensCameraScript::IsVisible(holder, view)) << "behind the camera";
    engine::Entity* bare = w.t.scene().CreateEntity("Bare");
    // The same distance straight ahead at which the cube was visible, so only the missing renderer
    // can explain the result.
    bare->transform().SetPosition({0, 0, 10});
    EXPECT_FALSE(OffScreensCameraScript::IsVisible(*bare, view)) << "no renderer at all";
}

TEST(OffScreensCameraScriptTest, ACarOffToTheRightIsShownAtTheRightEdgeInItsPaint) {
    IndicatorWorld w({100, 0, 10});
    w.t.Step(2);
    EXPECT_EQ(w.indicator->Color1, (engine::Color{0.1f, 0.8f, 0.3f, 1}));
    // The label is the negated field: a fakeMinusHealth of -300 reads "300".
    EXPECT_EQ(w.indicator->TextToDisplay, std::to_string(0 - w.car.car->fakeMinusHealth));
    // The car is level with the camera, so the icon is centred at half the height, 480, and its
    // centre lies one margin in from the right edge.
    EXPECT_TRUE(DrawnOver(w.gui(), kPhoneWidth - kSizes.margin - kSizes.icon / 2, kPhoneHeight / 2 - kSizes.icon / 2, kSizes.icon,
                          kSizes.icon));
}

// Mirroring flips depth alone. (30, 0, -10) is treated as (30, 0, 10) and stays on the right,
// while (0, 0, -10) becomes (0, 0, 10), the middle of the screen, where Place gives no marker.
TEST(OffScreensCameraScriptTest, ACarBehindIsShownWhereItsMirrorImageIs) {
    IndicatorWorld right({30, 0, -10});
    right.t.Step(2);
    EXPECT_TRUE(DrawnOver(right.gui(), kPhoneWidth - kSizes.margin - kSizes.icon / 2, kPhoneHeight / 2 - kSizes.icon / 2, kSizes.icon,
                          kSizes.icon))
        << "behind and to the right shows on the right";

    IndicatorWorld straight({0, 0, -10});
    straight.t.Step(2);
    EXPECT_TRUE(straight.gui().quads().empty()) << "right behind maps into the inner rectangle";
}

// A long car turned across a corner of the view, just beyond it: outside the top and the right
// of the view together though neither alone, which the frustum's planes let through as in view.
// Moved in a little, its middle lies in the corner and it gets no marker.
TEST(OffScreensCameraScriptTest, ACarJustPastACornerOfTheViewGetsAMarker) {
    const float depth = 10;
    const float top = depth * std::tan(glm::radians(30.0f));
    // At depth 10 the view reaches 10 * tan 30° = 5.77 up and 5.77 * 540 / 960 = 3.25 to the
    // right.
    const Vector2 corner(top * kPhoneWidth / kPhoneHeight, top);
    const struct {
        float beyond;
        bool marked;
    } cases[] = {{1.2f, true}, {-0.3f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.beyond);
        // The offset is added to both axes: 1.2 puts the middle at about (4.45, 6.97), past both
        // edges, and -0.3 at about (2.95, 5.47), inside both.
        IndicatorWorld w(Vector3(corner + Vector2(c.beyond), depth));
        // Turns the bar across the corner's diagonal. Its ends lie about 2.12 away on each axis,
        // so in the first case one end is below the top edge and the other left of the right edge;
        // no single plane has the whole bar outside.
        w.car.root->transform().SetRotation(engine::math::AngleAxis(-45, {0, 0, 1}));
        engine::Entity* part = w.t.scene().CreateEntity("Part", w.car.body);
        part->Add<engine::MeshRenderer>()->SetMesh("Cube");
        part->transform().SetLocalScale({6, 0.4f, 0.4f});
        w.t.Step(3);
        EXPECT_EQ(!w.gui().quads().empty(), c.marked);
    }
}

// The steps in Start and Pause also cover the frame in which the script is added, so a single step
// in Play is enough to draw.
TEST(OffScreensCameraScriptTest, NothingIsDrawnOutsidePlay) {
    IndicatorWorld w({100, 0, 10});
    for (game::GameState state : {game::GameState::Start, game::GameState::Pause}) {
        w.rig.manager->gameState = state;
        w.t.Step();
        EXPECT_TRUE(w.gui().quads().empty());
    }
    w.rig.manager->gameState = game::GameState::Play;
    w.t.Step();
    EXPECT_FALSE(w.gui().quads().empty());
}

TEST(OffScreensCameraScriptTest, RegisteringTwiceWarnsAndKeepsOneEntry) {
    IndicatorWorld w({100, 0, 10});
    w.t.Step();
    ASSERT_EQ(w.tracker().trackedCount(), 1u);
    // Opened after the first step, so the one entry expected below can only come from the repeated
    // Register.
    engine::LogCapture log;
    w.tracker().Register(w.indicator);
    EXPECT_EQ(w.tracker().trackedCount(), 1u);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
    // rfind with position 0 tests for a prefix; what follows the name in the message is left open.
    EXPECT_EQ(log.Entries()[0].message.rfind("Vorlix: The tracked objects list already contains OffScreen", 0), 0u);
}

TEST(OffScreensCameraScriptTest, WithoutAMainCameraThereIsNoInstance) {
    testing_support::TestWorld t;
    engine::LogCapture log;
    EXPECT_EQ(OffScreensCameraScript::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("OffScreensCameraScript: Couldn't find main camera."));
}

TEST(OffScreensCameraScriptTest, ADeadCarsIndicatorIsGoneAtItsNextUpdate) {
    IndicatorWorld w({100, 0, 10});
    w.t.Step(2);
    ASSERT_FALSE(w.gui().quads().empty());
    // A Ref turns false once its entity is destroyed, which the raw indicator pointer could not
    // show.
    engine::Ref<engine::Entity> holder(&w.indicator->entity());
    w.car.car->_dieForUi = true;
    w.t.Step();
    EXPECT_TRUE(w.gui().quads().empty()) << "not drawn in the frame it goes";
    EXPECT_FALSE(holder);
    // The tracked count is read one frame after the marker has vanished from the mesh.
    w.t.Step();
    EXPECT_EQ(w.tracker().trackedCount(), 0u);
}

// Six cars bunched in one direction, off a side, a corner, the top and behind: six icons, none
// over another, all on the screen.
TEST(OffScreensCameraScriptTest, ClusteredCarsGetSideBySideIcons) {
    // Spreads six cars over at most 1.5 in x, 1 in y and 0.5 in depth. From 100 units away they
    // point almost the same way, so without spacing their icons would pile up.
    const auto bunch = [](Vector3 at) {
        std::vector<Vector3> cars;
        for (int i = 0; i < 6; ++i) {
            const float f = static_cast<float>(i);
            cars.push_back(at + Vector3(0.3f * f, 0.2f * (f - 2.5f), 0.1f * f));
        }
        return cars;
    };
    const struct {
        const char* where;
        Vector3 at;
    } cases[] = {{"right", {100, 0, 10}},  {"top right corner", {100, 160, 10}}, {"top", {0, 100, 10}},
                 {"bottom left", {-100, -100, 10}}, {"behind on the left", {-40, 0, -10}}};
    for (const auto& c : cases) {
        IndicatorWorld w(bunch(c.at));
        w.t.Step(2);
        std::vector<engine::Rect> icons;
        for (const engine::UiQuad& q : w.gui().quads()) {
            Vector2 lo(1e9f), hi(-1e9f);
            for (const auto& corner : q.corners) {
                lo = glm::min(lo, Vector2(corner.position));
                hi = glm::max(hi, Vector2(corner.position));
            }
            const engine::Rect box{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
            // Applies to every quad, text and arrows included, because it comes before the
            // filters. Half a pixel is allowed for rounding.
            EXPECT_TRUE(lo.x >= -0.5f && lo.y >= -0.5f && hi.x <= kPhoneWidth + 0.5f && hi.y <= kPhoneHeight + 0.5f)
                << c.where << ": drawn off the screen";
            // A quad counts as an icon only if it has both the icon's size and the texture that
            // holds Circle.
            if (std::abs(box.width - kSizes.icon) > 0.5f || std::abs(box.height - kSizes.icon) > 0.5f) continue;
            if (q.texture != &engine::SpriteLibrary::Get("Circle")->texture()) continue;
            // Each icon is compared with those found before it, so every pair is checked once, 15
            // for six icons.
            for (const engine::Rect& other : icons) {
                EXPECT_FALSE(testing_support::Overlap(box, other))
                    << c.where << ": icons at " << box.x << "," << box.y << " and " << other.x << "," << other.y;
            }
            icons.push_back(box);
        }
        // Without this count, missing icons would let the overlap check pass.
        EXPECT_EQ(icons.size(), 6u) << c.where;
    }
}

// A colour-blind cue in front of the number ("R 300") stays on the icon: on one line it ran
// into the next icon's.
TEST(OffScreensCameraScriptTest, ACueAndItsNumberStayOnTheIcon) {
    IndicatorWorld w({100, 0, 10});
    // Both the preference and the bar's cue are set before the first frame, so the first text made
    // already has them.
    engine::Prefs::SetInt("ColourBlind", 1);
    w.car.bar->cue = "R";
    w.t.Step(2);
    ASSERT_EQ(w.indicator->TextToDisplay.rfind("R ", 0), 0u) << w.indicator->TextToDisplay;
    const engine::Texture* sprites = &engine::SpriteLibrary::Get("Circle")->texture();
    const float iconX = kPhoneWidth - kSizes.margin - kSizes.icon / 2;
    const float iconY = kPhoneHeight / 2 - kSizes.icon / 2;
    int glyphs = 0;
    for (const engine::UiQuad& q : w.gui().quads()) {
        // What is left after skipping the sprites' texture is taken to be text.
        if (q.texture == sprites) continue;
        ++glyphs;
        for (const auto& corner : q.corners) {
            EXPECT_GE(corner.position.x, iconX - 0.5f);
            EXPECT_LE(corner.position.x, iconX + kSizes.icon + 2.5f) << "with the shadow's offset";
            EXPECT_GE(corner.position.y, iconY - 0.5f);
            EXPECT_LE(corner.position.y, iconY + kSizes.icon + 2.5f);
        }
    }
    // Also makes sure the loop above had something to check.
    EXPECT_GE(glyphs, 8) << "the letter and three digits, each with its shadow";
}

}  // namespace
