#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "combat/OffScreensCameraScript.h"
#include "combat/ParentCalculater.h"
#include "flow/FlowWorld.h"
#include "flow/GameManager.h"
#include "flow/PanelManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "scenes/BuildList.h"
#include "support/RectOverlap.h"

namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using game::ParentCalculater;

using flow_test::kArena;
constexpr float kScreenWidth = 1080;
constexpr float kScreenHeight = 1920;
// Countdown, then the HUD one second after Play.
constexpr double kHudShown = 3.2 + 1.2;

struct PhoneScreenSize {
    int width = engine::Screen::width(), height = engine::Screen::height();
    PhoneScreenSize() { engine::Screen::SetSize(static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight)); }
    ~PhoneScreenSize() { engine::Screen::SetSize(width, height); }
};

struct ArenaOnAPhone : flow_test::FlowWorld {
    PhoneScreenSize size;
    explicit ArenaOnAPhone(uint32_t seed) : FlowWorld(game::BuildList(), seed) {
        world.System<engine::UiSystem>();
        Start(kArena);
        StepSeconds(kHudShown);
    }
    game::GameManager& manager() { return *game::GameManager::Instance(); }
    const std::vector<engine::UiQuad>& quads() { return world.System<engine::UiSystem>().guiMesh().quads(); }
    engine::Camera& camera() { return *engine::Camera::main(); }

    // Where a HUD element is drawn, in GUI pixels (origin top left).
    static Rect GuiRect(const engine::Entity& e) {
        Vector3 corners[4];
        e.Get<engine::RectTransform>()->GetCorners(corners);
        return {corners[0].x, kScreenHeight - corners[2].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }
    std::vector<Rect> HudRects() {
        engine::Entity* hud = manager().panelManager->hudPanel.get();
        std::vector<Rect> rects;
        for (const char* name : {"TimerText", "TotalBadge", "LevelBar"})
            rects.push_back(GuiRect(*hud->FindChild(name)));
        const engine::Entity* standings = hud->FindChild("Standings");
        for (int i = 0; i < standings->childCount(); ++i) rects.push_back(GuiRect(*standings->child(i)));
        rects.push_back(GuiRect(*manager().coinText->entity().parent()->FindChild("CoinBadge")));
        return rects;
    }

    // -1: the car's edge is too near the screen's to say; 1: no detail of it is on screen.
    int OffScreen(const ParentCalculater& car) {
        constexpr float kEdgeBand = 40;
        constexpr float kCarReach = 3;
        bool inside = false, nearEdge = false;
        for (const auto& d : car._mainList) {
            // Parts of the car only: entries 0 and 1 may have been knocked loose while kept in
            // the list, and a detail handed back flies home from afar.
            if (glm::distance(d->transform().position(), car.body->transform().position()) > kCarReach) continue;
            const Vector3 s = camera().WorldToScreenPoint(d->transform().position());
            if (s.z <= 0) continue;
            inside |= s.x >= 0 && s.x <= kScreenWidth && s.y >= 0 && s.y <= kScreenHeight;
            nearEdge |= s.x > -kEdgeBand && s.x < kScreenWidth + kEdgeBand && s.y > -kEdgeBand && s.y < kScreenHeight + kEdgeBand;
        }
        if (inside) return 0;
        return nearEdge ? -1 : 1;
    }
};

struct QuadBox {
    const engine::Texture* texture;
    Rect box;
};

QuadBox BoxOf(const engine::UiQuad& q) {
    Vector2 lo(1e9f), hi(-1e9f);
    for (const auto& c : q.corners) {
        lo = glm::min(lo, Vector2(c.position));
        hi = glm::max(hi, Vector2(c.position));
    }
    return {q.texture, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}};
}

using testing_support::Overlap;

class ArenaOffScreenTest : public testing::TestWithParam<uint32_t> {};

// Over a stretch of play at 1080 x 1920: a marker for each bot with no part on screen and for
// no other, never over the timer, the counters, the standings or another marker, wholly on
// screen, with a number of at least 40 pixels and an arrow of about half the icon's size.
// Seeds of matches whose bots bunch up in one direction as well as spread ones.
TEST_P(ArenaOffScreenTest, MarkersShowTheBotsWithNoPartOnScreenClearOfTheHudAndReadable) {
    ArenaOnAPhone w(GetParam());
    const game::OffScreensCameraScript::Sizes sizes = game::OffScreensCameraScript::SizesFor(kScreenHeight);
    EXPECT_GE(sizes.fontSize, 40);
    EXPECT_GE(std::min(sizes.arrowWidth, sizes.arrowLength), 48.0f);
    // Icons and arrows share the sprites' texture; an icon is the upright square.
    const engine::Texture* sprites = &engine::SpriteLibrary::Get("Circle")->texture();
    ASSERT_EQ(sprites, &engine::SpriteLibrary::Get("ArrowUp")->texture());
    const std::vector<Rect> hud = w.HudRects();

    int judged = 0, markers = 0, tallestDigit = 0;
    for (int sample = 0; sample < 40; ++sample) {
        w.StepSeconds(0.5);
        int expected = 0;
        bool clear = true;
        for (const auto& root : w.manager().PlayerS) {
            const ParentCalculater& bot = *root->Get<ParentCalculater>();
            if (bot.mainPlayer || bot._dieForUi) continue;
            const int off = w.OffScreen(bot);
            clear &= off >= 0;
            expected += off == 1;
        }
        std::vector<Rect> icons;
        for (const engine::UiQuad& q : w.quads()) {
            const QuadBox b = BoxOf(q);
            EXPECT_TRUE(b.box.x >= -0.5f && b.box.y >= -0.5f && b.box.x + b.box.width <= kScreenWidth + 0.5f &&
                        b.box.y + b.box.height <= kScreenHeight + 0.5f)
                << "drawn off the screen at " << b.box.x << "," << b.box.y << " " << b.box.width << "x" << b.box.height;
            for (const Rect& r : hud)
                EXPECT_FALSE(Overlap(b.box, r)) << "over the HUD at " << b.box.x << "," << b.box.y;
            const bool square = std::abs(b.box.width - sizes.icon) < 0.5f && std::abs(b.box.height - sizes.icon) < 0.5f;
            if (b.texture == sprites && square) {
                for (const Rect& other : icons) EXPECT_FALSE(Overlap(b.box, other)) << "icons stacked at " << b.box.x << "," << b.box.y << " and " << other.x << "," << other.y;
                icons.push_back(b.box);
            }
            else if (b.texture != sprites) tallestDigit = std::max(tallestDigit, static_cast<int>(b.box.height));
        }
        markers += static_cast<int>(icons.size());
        if (!clear) continue;
        ++judged;
        EXPECT_EQ(static_cast<int>(icons.size()), expected) << "at sample " << sample;
    }
    EXPECT_GT(judged, 20);
    EXPECT_GT(markers, 0) << "some bot was off screen";
    EXPECT_GE(tallestDigit, 28) << "a digit of a 40-pixel font";
}

INSTANTIATE_TEST_SUITE_P(Seeds, ArenaOffScreenTest, testing::Values(4u, 17u, 21u, 23u, 26u));

}  // namespace
