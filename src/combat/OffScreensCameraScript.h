#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "combat/OffScreenClearance.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"
#include "platform/ui/Rect.h"

namespace engine {
class Camera;
class Entity;
class Font;
class Frustum;
class GuiEvent;
}  // namespace engine

namespace game {

class OffScreen;

// On the main camera: the list of tracked OffScreen indicators, drawn in the GUI pass, on
// the Repaint event only and only while the game is in Play. A car no part of which lies in the
// view (the box of the indicator's parent, the car's body, and all below it) gets its icon at
// its projected point clamped an icon size and a bit in from the screen edges and moved off
// the shown UI under `keepClear`, the arrow just outside the icon, turned toward the car, and
// its health number on the icon; icons of cars in about the same direction are set side by
// side. Sizes follow the screen height. Destroyed indicators are
// dropped from the list during the pass. What the first pass in Play would make (the lists'
// room, the numbers' glyphs) is made in the countdown, on a frame of its own.
class OffScreensCameraScript : public engine::Script {
public:
    // GUI pixels of one indicator on a screen of height H.
    struct Sizes {
        float icon = 0;
        float arrowWidth = 0;
        float arrowLength = 0;
        // Distance kept from the screen edges and from the UI kept clear of, icon centre to edge.
        float margin = 0;
        int fontSize = 0;
    };
    static Sizes SizesFor(float H);

    // UI roots whose shown images and texts the indicators stay clear of (editor-set).
    std::vector<engine::Ref<engine::Entity>> keepClear;

    // Where one indicator goes, in GUI pixels (origin top left): the icon centre and the unit
    // direction from it toward the car's projected point.
    struct Placement {
        engine::Vector2 centre{0};
        engine::Vector2 direction{0};
    };

    // The script on the main camera's entity, added there on first use; nullptr (with a
    // warning) when there is no main camera.
    static OffScreensCameraScript* Instance();

    OffScreensCameraScript() = default;
    // A copy tracks nothing: each indicator registers with the one main camera.
    OffScreensCameraScript(const OffScreensCameraScript& other) : engine::Script(other), keepClear(other.keepClear) {}

    // Appends `om` once; a second registration is logged and ignored.
    void Register(OffScreen* om);
    size_t trackedCount() const { return _trackedObjects.size(); }

    void OnStart() override;
    void OnGuiPass(engine::GuiEvent& event) override;

    // True when a renderer on the entity or its active children draws inside the camera's view.
    static bool IsVisible(const engine::Entity& entity, const engine::Frustum& view);
    // True when any part of the indicator's car (its parent) lies in the view, the frustum of
    // `viewProjection`.
    static bool CarInView(const OffScreen& indicator, const engine::Frustum& view, const engine::Matrix4& viewProjection);
    // A point behind the camera mirrored to its front; a point in the camera plane nudged forward.
    engine::Vector3 FixBehindCamera(const engine::Vector3& p) const;
    // The indicator for a point (gx, gy) on a W x H screen with icon size c, or false when
    // the point lies within the inner rectangle (one icon size in from every edge).
    static bool Place(engine::Vector2 gui, float W, float H, float c, Placement& out);
    // The number centred on the icon `rect`, white over a dark shadow; a colour-blind cue in
    // front of it ("R 460") goes above it.
    static void DrawTextAtPosition(const std::string& text, const engine::Rect& rect, const engine::Font* font,
                                   int fontSize);

private:
    std::vector<engine::Ref<OffScreen>> _trackedObjects;
    OffScreenClearance clearance_;
    // Icon centres placed so far in this pass; storage kept between passes.
    std::vector<engine::Vector2> placed_;

    static void DrawShadowedLabel(std::string_view text, const engine::Rect& rect, const engine::Font* font,
                                  int fontSize);
    engine::Camera* OwnCamera() const;
    engine::Routine PrepareOnItsTurn();
    void Prepare();
    void SpreadFromPlaced(Placement& place, float W, float H, const Sizes& sizes) const;
    void Draw(const OffScreen& indicator, const Placement& place, const Sizes& sizes) const;
};

}  // namespace game
