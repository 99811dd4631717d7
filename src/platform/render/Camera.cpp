/*
 * Turns a camera's pose and lens settings into matrices, and converts points between world space
 * and screen pixels. The matrices are computed anew on each call from the transform, the fields
 * and the screen size, so there is no cache to invalidate. Both conversions rest on projection(),
 * and ScreenPointToRay is built on ScreenToWorldPoint. Attaching and detaching keep the camera in
 * the RenderSystem's list, which main() searches.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/render/Frustum.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

namespace engine {

// A tagged camera ends the search at once; otherwise the first active one met is the fallback, so
// the list's order decides between several.
Camera* Camera::main() {
    World* world = World::Current();
    RenderSystem* system = world ? world->FindSystem<RenderSystem>() : nullptr;
    if (!system) return nullptr;
    Camera* first = nullptr;
    for (Camera* camera : system->cameras()) {
        if (!camera->isActiveAndEnabled()) continue;
        if (camera->entity().CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

ScreenRect Camera::pixelRect() const {
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float Camera::aspect() const {
    const ScreenRect r = pixelRect();
    // A window of zero height would divide by zero; a square aspect stands in.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::VerticalFieldOfView() const {
    // Degenerate settings from the editor would give NaNs; keep the field finite.
    const float fov = glm::clamp(fieldOfView, 0.01f, 179.0f);
    const float current = aspect();
    // The negated comparison also catches a NaN narrowestAspect, which then leaves the field as
    // set, like zero or a negative value.
    if (!(narrowestAspect > 0) || current >= narrowestAspect) return fov;
    // Keeps the horizontal half-tangent, which is the vertical one times the aspect. 60 degrees
    // framed for 9:16 on a 9:20 window: 0.577 * 0.5625 / 0.45 = 0.722, about 71.6 degrees.
    const float halfTan = std::tan(fov * 0.5f * math::kDegToRad) * narrowestAspect / current;
    return glm::clamp(2.0f * std::atan(halfTan) / math::kDegToRad, 0.01f, 179.0f);
}

Matrix4 Camera::view() const {
    const Vector3 position = transform().position();
    const Quaternion rotation = transform().rotation();
    return glm::lookAtLH(position, position + rotation * math::kForward, rotation * math::kUp);
}

Matrix4 Camera::projection() const {
    const float fov = VerticalFieldOfView() * math::kDegToRad;
    const float nearPlane = std::max(nearClip, 1e-4f);
    // The far plane must lie beyond the near one, or the depth terms divide by zero: near 0.3 with
    // far 0.1 uses 0.3003.
    const float farPlane = std::max(farClip, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(fov, aspect(), nearPlane, farPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Matrix4 v = view();
    const Vector4 eye = v * Vector4(world, 1);
    const Vector4 clip = projection() * eye;
    // A point in the camera's plane has w = 0; nudge it so the result stays finite.
    const float w = std::abs(clip.w) < 1e-7f ? std::copysign(1e-7f, clip.w) : clip.w;
    const ScreenRect r = pixelRect();
    // x and y map from -1..1 to the pixel rectangle; z is taken before projection, so it stays a
    // linear distance.
    return {r.x + (clip.x / w * 0.5f + 0.5f) * r.width, r.y + (clip.y / w * 0.5f + 0.5f) * r.height, eye.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const ScreenRect r = pixelRect();
    // Undoes the pixel mapping: on a width of 800, x = 600 gives 0.5. An empty rectangle gives the
    // centre.
    const float ndcX = r.width > 0 ? (screen.x - r.x) / r.width * 2.0f - 1.0f : 0.0f;
    const float ndcY = r.height > 0 ? (screen.y - r.y) / r.height * 2.0f - 1.0f : 0.0f;
    const Matrix4 p = projection();
    // perspectiveLH: x_clip = p00 * x, y_clip = p11 * y, w_clip = z.
    const Vector3 eye(ndcX * screen.z / p[0][0], ndcY * screen.z / p[1][1], screen.z);
    return transform().position() + transform().rotation() * eye;
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const float nearPlane = std::max(nearClip, 1e-4f);
    const Vector3 origin = ScreenToWorldPoint(Vector3(screen, nearPlane));
    // Two points under the same pixel, one unit apart in depth, fix the ray's direction.
    const Vector3 further = ScreenToWorldPoint(Vector3(screen, nearPlane + 1.0f));
    return {origin, math::SafeNormalize(further - origin)};
}

bool Camera::IsVisible(const Bounds& worldBox) const { return Frustum(viewProjection()).Intersects(worldBox); }

void Camera::Fields(FieldVisitor& v) {
    v("fieldOfView", fieldOfView);
    v("narrowestAspect", narrowestAspect);
    v("nearClip", nearClip);
    v("farClip", farClip);
    v("backgroundColor", backgroundColor);
}

void Camera::OnAttach() { world().System<RenderSystem>().Register(*this); }
void Camera::OnDetach() { world().System<RenderSystem>().Unregister(*this); }

}  // namespace engine
