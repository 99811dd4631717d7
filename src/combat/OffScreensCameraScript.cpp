#include "combat/OffScreensCameraScript.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "combat/BoxOnScreen.h"
#include "combat/CarUIManager.h"
#include "combat/OffScreen.h"
#include "flow/GameManager.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Gui.h"
#include "platform/ui/GuiEvent.h"
#include "platform/ui/Font.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/TextLayout.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kInsideTolerance = 0.001f;
constexpr float kShortestDirection = 0.00001f;
constexpr float kCameraPlaneNudge = 0.00001f;
// At 1080 x 1920: a 107-pixel icon carrying a 45-pixel number, and a 53-pixel arrow.
constexpr float kIconsPerHeight = 18;
constexpr float kFontPerIcon = 0.42f;
constexpr float kArrowPerIcon = 0.5f;
constexpr float kArrowGapPerIcon = 0.05f;
const engine::Color kNumberShadow{0, 0, 0, 0.75f};
// A letter over a number: each line's font and how far the pair sits in from the icon's edges.
constexpr float kTwoLineFontPerIcon = 0.38f;
constexpr float kTwoLineInset = 0.06f;
// Centre to centre, icons side by side.
constexpr float kSpreadPerIcon = 1.05f;
// Every health number is made of these.
constexpr std::string_view kDigits = "0123456789";

// The font of each line of a letter over a number on an icon `icon` pixels tall.
int TwoLineFontSize(int fontSize, float icon) { return std::min(fontSize, static_cast<int>(icon * kTwoLineFontPerIcon)); }

}  // namespace

OffScreensCameraScript::Sizes OffScreensCameraScript::SizesFor(float H) {
    Sizes s;
    s.icon = H / kIconsPerHeight;
    s.arrowWidth = s.icon * kArrowPerIcon;
    s.arrowLength = s.icon * kArrowPerIcon;
    // The arrow's far corners, however it is turned, stay this far from the icon's centre.
    s.margin = s.icon / 2 + s.icon * kArrowGapPerIcon + std::hypot(s.arrowLength, s.arrowWidth / 2);
    s.fontSize = static_cast<int>(std::lround(s.icon * kFontPerIcon));
    return s;
}

OffScreensCameraScript* OffScreensCameraScript::Instance() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Warning("OffScreensCameraScript: Couldn't find main camera.");
        return nullptr;
    }
    engine::Entity& holder = camera->entity();
    if (auto* existing = holder.Get<OffScreensCameraScript>()) return existing;
    return holder.Add<OffScreensCameraScript>();
}

void OffScreensCameraScript::Register(OffScreen* om) {
    if (!om) return;
    const bool listed = std::any_of(_trackedObjects.begin(), _trackedObjects.end(),
                                    [om](const engine::Ref<OffScreen>& tracked) { return tracked.get() == om; });
    if (listed) {
        engine::Log::Warning("Vorlix: The tracked objects list already contains " + om->entity().name() + " (" +
                             om->TypeName() + ")");
        return;
    }
    _trackedObjects.emplace_back(om);
}

engine::Camera* OffScreensCameraScript::OwnCamera() const { return entity().Get<engine::Camera>(); }

bool OffScreensCameraScript::IsVisible(const engine::Entity& entity, const engine::Frustum& view) {
    for (const auto& component : entity.components()) {
        const auto* renderer = dynamic_cast<const engine::MeshRenderer*>(component.get());
        if (renderer && renderer->mesh() && renderer->isActiveAndEnabled() && view.Intersects(renderer->bounds())) {
            return true;
        }
    }
    for (const engine::Transform* child : entity.transform().children()) {
        const engine::Entity& e = child->entity();
        if (e.activeInHierarchy() && IsVisible(e, view)) return true;
    }
    return false;
}

// A car's own boxes, turned with it, cost a test each; without them its renderers are walked.
bool OffScreensCameraScript::CarInView(const OffScreen& indicator, const engine::Frustum& view,
                                       const engine::Matrix4& viewProjection) {
    const engine::Entity& holder = indicator.entity();
    const engine::Entity* car = holder.parent() ? holder.parent() : &holder;
    const std::span<const engine::Bounds> parts = indicator.CarParts();
    if (parts.empty()) return IsVisible(*car, view);
    const engine::Matrix4& toWorld = car->transform().localToWorld();
    const engine::Matrix4 toClip = viewProjection * toWorld;
    return std::any_of(parts.begin(), parts.end(), [&](const engine::Bounds& part) {
        return view.Intersects(part, toWorld) && BoxOnScreen::Test(part, toClip);
    });
}

Vector3 OffScreensCameraScript::FixBehindCamera(const Vector3& p) const {
    const engine::Camera* camera = OwnCamera();
    if (!camera) return p;
    const Vector3 q = camera->transform().position();
    const Vector3 f = camera->transform().forward();
    const float d = glm::dot(p - q, f);
    if (d > 0) return p;
    if (d == 0) return p + f * kCameraPlaneNudge;
    return p - f * (2 * d);
}

bool OffScreensCameraScript::Place(Vector2 gui, float W, float H, float c, Placement& out) {
    // min/max rather than clamp: on a screen narrower than two icons the bounds cross.
    const Vector2 clamped(std::min(std::max(gui.x, c), W - c), std::min(std::max(gui.y, c), H - c));
    const Vector2 offset = gui - clamped;
    const float squared = glm::dot(offset, offset);
    if (squared <= kInsideTolerance) return false;
    const float length = std::sqrt(squared);
    out.centre = clamped;
    out.direction = length > kShortestDirection ? offset / length : Vector2(0);
    return true;
}

void OffScreensCameraScript::OnStart() { StartRoutine(PrepareOnItsTurn()); }

engine::Routine OffScreensCameraScript::PrepareOnItsTurn() {
    co_await engine::WaitTurn();
    Prepare();
}

void OffScreensCameraScript::Prepare() {
    const engine::Camera* camera = OwnCamera();
    if (!camera) return;
    const Sizes sizes = SizesFor(camera->pixelRect().height);
    // With colour-blind cues a letter goes over the number, both in a smaller font.
    const int fontSizes[] = {sizes.fontSize, CarUIManager::ShowCues() ? TwoLineFontSize(sizes.fontSize, sizes.icon) : 0};
    clearance_.Reserve(keepClear);
    placed_.reserve(_trackedObjects.size());
    for (const engine::Ref<OffScreen>& tracked : _trackedObjects) {
        const OffScreen* indicator = tracked.get();
        if (!indicator) continue;
        const engine::Font& font = indicator->detailFont ? *indicator->detailFont : engine::Font::Default();
        for (const int size : fontSizes) {
            if (size <= 0) continue;
            engine::TextLayout::PrepareGlyphs(font, kDigits, static_cast<float>(size));
            engine::TextLayout::PrepareGlyphs(font, indicator->TextToDisplay, static_cast<float>(size));
        }
    }
}

void OffScreensCameraScript::OnGuiPass(engine::GuiEvent& event) {
    const GameManager* manager = GameManager::Instance();
    if (!manager || !manager->CheckState(GameState::Play)) return;
    if (event.type() != engine::GuiEventType::Repaint) return;
    const engine::Camera* camera = OwnCamera();
    if (!camera) return;

    const engine::ScreenRect pixels = camera->pixelRect();
    const float W = pixels.width;
    const float H = pixels.height;
    const Sizes sizes = SizesFor(H);
    const engine::Matrix4 viewProjection = camera->viewProjection();
    const engine::Frustum view(viewProjection);
    clearance_.Gather(keepClear, H);
    placed_.clear();

    for (size_t i = _trackedObjects.size(); i-- > 0;) {
        const OffScreen* indicator = _trackedObjects[i].get();
        if (!indicator) {
            _trackedObjects.erase(_trackedObjects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A dying car's indicator is disabled when its entity is queued for destruction, and
        // the pass of that same frame must not draw it again; nor that of the frame the car
        // died in after the indicator's OnFrame.
        if (!indicator->isActiveAndEnabled() || indicator->CarDead()) continue;
        const engine::Entity& target = indicator->entity();
        if (CarInView(*indicator, view, viewProjection)) continue;
        const Vector3 s = camera->WorldToScreenPoint(FixBehindCamera(target.transform().position()));
        const Vector2 gui(s.x, H - s.y);
        Placement place;
        if (!Place(gui, W, H, sizes.margin, place)) continue;
        clearance_.PushClear(place.centre, sizes.margin, H);
        SpreadFromPlaced(place, W, H, sizes);
        placed_.push_back(place.centre);
        const Vector2 toCar = gui - place.centre;
        const float length = glm::length(toCar);
        place.direction = length > kShortestDirection ? toCar / length : Vector2(0);
        Draw(*indicator, place, sizes);
    }
}

// Cars in about the same direction would stack their icons: a later one takes the nearest slot
// along its screen edge, a step at a time on either side (nearer the middle first), that is on
// the screen, clear of the HUD and free of the icons placed before it; an edge with no such slot
// (the controls and other icons fill it) sends it a row further in, and so on. Only a screen
// with no free slot anywhere leaves the icon where it wanted to be.
void OffScreensCameraScript::SpreadFromPlaced(Placement& place, float W, float H, const Sizes& sizes) const {
    const float step = sizes.icon * kSpreadPerIcon;
    const auto free = [&](Vector2 c) {
        return std::none_of(placed_.begin(), placed_.end(), [&](const Vector2& other) {
            return std::abs(other.x - c.x) < step && std::abs(other.y - c.y) < step;
        });
    };
    if (free(place.centre)) return;
    const bool sideEdge = std::abs(place.direction.x) >= std::abs(place.direction.y);
    const Vector2 wanted = place.centre;
    const Vector2 middle(W / 2, H / 2);
    const Vector2 along = sideEdge ? Vector2(0, wanted.y < middle.y ? step : -step)
                                   : Vector2(wanted.x < middle.x ? step : -step, 0);
    const Vector2 inward = sideEdge ? Vector2(wanted.x < middle.x ? step : -step, 0)
                                    : Vector2(0, wanted.y < middle.y ? step : -step);
    const int slotsAlong = static_cast<int>(std::ceil((sideEdge ? H : W) / step));
    const int rows = static_cast<int>(std::ceil((sideEdge ? W : H) / step));
    const auto onScreen = [&](Vector2 c) {
        return c.x >= sizes.margin && c.x <= W - sizes.margin && c.y >= sizes.margin && c.y <= H - sizes.margin;
    };
    for (int row = 0; row < rows; ++row) {
        for (int k = row == 0 ? 1 : 0; k <= slotsAlong; ++k) {
            for (const float side : {1.0f, -1.0f}) {
                if (k == 0 && side < 0) continue;
                const Vector2 c = wanted + inward * static_cast<float>(row) + along * (side * static_cast<float>(k));
                if (onScreen(c) && clearance_.Clear(c, sizes.margin) && free(c)) {
                    place.centre = c;
                    return;
                }
            }
        }
    }
}

void OffScreensCameraScript::Draw(const OffScreen& indicator, const Placement& place, const Sizes& sizes) const {
    const Vector2 centre = place.centre;
    const Vector2 d = place.direction;
    const float c = sizes.icon;

    // R turns the arrow's top toward the car and puts its base just outside the icon; M0
    // first centres the arrow's rectangle across and puts its base on the origin.
    const float base = c / 2 + c * kArrowGapPerIcon;
    engine::Matrix4 R(1);
    R[0] = engine::Vector4(d.y, -d.x, 0, 0);
    R[1] = engine::Vector4(-d.x, -d.y, 0, 0);
    R[3] = engine::Vector4(centre.x + base * d.x, centre.y + base * d.y, 0, 1);
    const engine::Matrix4 M0 =
        glm::translate(engine::Matrix4(1), Vector3(-sizes.arrowWidth / 2, -sizes.arrowLength, 0));

    const engine::Matrix4 kept = engine::Gui::matrix();
    engine::Gui::SetMatrix(R * M0);
    engine::Gui::DrawTexture(engine::Rect{0, 0, sizes.arrowWidth, sizes.arrowLength}, indicator.Arrow, indicator.Color);
    engine::Gui::SetMatrix(kept);

    const engine::Rect iconRect{centre.x - c / 2, centre.y - c / 2, c, c};
    engine::Gui::DrawTexture(iconRect, indicator.Icon, indicator.Color1);
    DrawTextAtPosition(indicator.TextToDisplay, iconRect, indicator.detailFont, sizes.fontSize);
}

void OffScreensCameraScript::DrawTextAtPosition(const std::string& text, const engine::Rect& rect,
                                                const engine::Font* font, int fontSize) {
    // A colour-blind cue leads the number ("R 460"): on one line it ran past the icon into its
    // neighbour's, so the letter goes above the number, both a little smaller.
    const size_t space = text.find(' ');
    if (space == std::string::npos) {
        DrawShadowedLabel(text, rect, font, fontSize);
        return;
    }
    const int size = TwoLineFontSize(fontSize, rect.height);
    const float half = rect.height / 2;
    const std::string_view view(text);
    DrawShadowedLabel(view.substr(0, space), engine::Rect{rect.x, rect.y + rect.height * kTwoLineInset, rect.width, half},
                      font, size);
    DrawShadowedLabel(view.substr(space + 1), engine::Rect{rect.x, rect.y + half - rect.height * kTwoLineInset, rect.width, half},
                      font, size);
}

void OffScreensCameraScript::DrawShadowedLabel(std::string_view text, const engine::Rect& rect, const engine::Font* font,
                                               int fontSize) {
    engine::GuiStyle style;
    style.fontSize = fontSize;
    style.font = font;
    style.alignment = engine::TextAnchor::MiddleCenter;
    const float shadow = std::max(1.0f, static_cast<float>(fontSize) / 20);
    style.textColor = kNumberShadow;
    engine::Gui::Label(engine::Rect{rect.x + shadow, rect.y + shadow, rect.width, rect.height}, text, style);
    style.textColor = engine::Color{1, 1, 1, 1};
    engine::Gui::Label(rect, text, style);
}

}  // namespace game
