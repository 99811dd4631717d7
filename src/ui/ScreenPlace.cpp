/*
 * Converts between a UI element's local pose and its place on screen. PlaceUnder yields the matrix
 * that carries the pose into pixels under a given parent, so an element is drawn at place * pose.
 * Reparent solves this for the pose that looks the same under the new parent, and MoveTo solves it
 * for the position alone.
 */
#include "ui/ScreenPlace.h"

#include "platform/ui/RectTransform.h"

namespace game {

// Combines the parent's laid-out rectangle with the element's own anchors. Returns false with
// `out` untouched when the parent has no RectTransform; an element without one sits at the
// parent's local origin.
bool ScreenPlace::PlaceUnder(const engine::Entity& element, const engine::Entity& parent, engine::Matrix4& out) {
    const auto* parentRect = parent.Get<engine::RectTransform>();
    if (!parentRect) return false;
    engine::Vector2 pivotPosition(0);
    if (const auto* own = element.Get<engine::RectTransform>()) {
        engine::Rect rect;
        engine::RectTransform::Layout(parentRect->rect(), own->anchorMin, own->anchorMax, own->pivot,
                                      own->anchoredPosition, own->sizeDelta, rect, pivotPosition);
    }
    out = parentRect->localToTarget() * glm::translate(engine::Matrix4(1), engine::Vector3(pivotPosition, 0));
    return true;
}

void ScreenPlace::Reparent(engine::Entity& element, engine::Entity& parent) {
    const auto* ownRect = element.Get<engine::RectTransform>();
    engine::Entity* oldParent = element.parent();
    engine::Matrix4 oldPlace, newPlace;
    // Both places are worked out before SetParent, while the old parent is still known.
    if (!ownRect || !oldParent || !PlaceUnder(element, *oldParent, oldPlace) || !PlaceUnder(element, parent, newPlace)) {
        element.SetParent(&parent, true);
        return;
    }
    const engine::Transform& t = element.transform();
    const engine::Matrix4 pose = glm::translate(engine::Matrix4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                                 glm::scale(engine::Matrix4(1), t.localScale());
    // Solves newPlace * local = oldPlace * pose. If the places lie at x 100 and 300 and the pose
    // at 50, the element is drawn at 150, so its new local x is -150.
    const engine::Matrix4 local = glm::inverse(newPlace) * oldPlace * pose;
    element.SetParent(&parent, false);

    const engine::Vector3 scale{glm::length(engine::Vector3(local[0])), glm::length(engine::Vector3(local[1])),
                                glm::length(engine::Vector3(local[2]))};
    engine::Matrix4 rotation(1);
    for (int axis = 0; axis < 3; ++axis) {
        // A column divided by its length leaves pure rotation. An axis of zero scale keeps its
        // identity column, which avoids dividing by zero.
        if (scale[axis] > 0) rotation[axis] = local[axis] / scale[axis];
    }
    element.transform().SetLocalPositionAndRotation(engine::Vector3(local[3]),
                                                    glm::normalize(glm::quat_cast(engine::Matrix4(rotation))));
    element.transform().SetLocalScale(scale);
}

void ScreenPlace::MoveTo(engine::Entity& element, engine::Vector2 screenPoint) {
    engine::Entity* parent = element.parent();
    engine::Matrix4 place;
    if (!parent || !PlaceUnder(element, *parent, place)) return;
    const engine::Vector4 local = glm::inverse(place) * engine::Vector4(screenPoint, 0, 1);
    // Depth is kept, since the screen point says nothing about it.
    element.transform().SetLocalPosition({local.x, local.y, element.transform().localPosition().z});
}

}  // namespace game
