#pragma once
#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Ray.h"
#include "platform/render/ScreenRect.h"

namespace engine {

// A perspective camera looking along its transform's forward (+z), up its +y, with screen
// right its +x. Its viewport covers the whole screen. Screen points are pixels with the
// origin bottom-left; their z is the distance in front of the camera along its forward.
class Camera : public Component {
public:
    // Vertical field of view in degrees, on windows at least `narrowestAspect` wide.
    float fieldOfView = 60.0f;
    // Narrower windows (tall phones) keep the horizontal field of this width:height and
    // see more above and below, so a scene framed for a 9:16 portrait is never cut at the sides.
    float narrowestAspect = 9.0f / 16.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    Camera() = default;
    Camera(const Camera&) = default;

    // The first active, enabled camera tagged "MainCamera", else the first active enabled
    // camera of the current world, else nullptr.
    static Camera* main();

    ScreenRect pixelRect() const;
    float aspect() const;
    // The vertical field of view in degrees that the projection uses on this window.
    float VerticalFieldOfView() const;
    Matrix4 view() const;
    Matrix4 projection() const;
    Matrix4 viewProjection() const { return projection() * view(); }

    // Pixels (origin bottom-left) and the distance in front of the camera; z < 0 behind it.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Inverse of WorldToScreenPoint: `screen.z` is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // From the near plane through the pixel, unit direction.
    Ray ScreenPointToRay(const Vector2& screen) const;
    // True if the box touches the view frustum.
    bool IsVisible(const Bounds& worldBox) const;

    void Fields(FieldVisitor& v) override;

protected:
    void OnAttach() override;
    void OnDetach() override;
};

}  // namespace engine
