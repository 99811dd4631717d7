/*
 * Measures pointer travel from a reference point and raises OnSwipe when it is long enough.
 * OnFrame updates the positions from the primary button, then DetectSwipe compares them, picks the
 * direction and moves the reference.
 */
#include "movement/SwipeDetector.h"

#include <cmath>

#include "platform/input/Input.h"

namespace game {

using engine::Input;

engine::WorldLocal<SwipeEvent> SwipeDetector::OnSwipe;

void SwipeDetector::Fields(engine::FieldVisitor& v) {
    v("fingerDownPosition", fingerDownPosition);
    v("fingerUpPosition", fingerUpPosition);
    v("detectSwipeOnlyAfterRelease", detectSwipeOnlyAfterRelease);
    v("minDistanceForSwipe", minDistanceForSwipe);
}

void SwipeDetector::OnFrame() {
    const engine::Vector2 pointer(Input::mousePosition());
    if (Input::GetMouseButtonDown(0)) {
        // Both points start together, so travel from an earlier press can't count.
        fingerUpPosition = pointer;
        fingerDownPosition = pointer;
    }
    if (!detectSwipeOnlyAfterRelease && Input::GetMouseButton(0)) {
        fingerDownPosition = pointer;
        DetectSwipe();
    }
    if (Input::GetMouseButtonUp(0)) {
        fingerDownPosition = pointer;
        DetectSwipe();
    }
}

void SwipeDetector::DetectSwipe() {
    const float dy = std::abs(fingerDownPosition.y - fingerUpPosition.y);
    const float dx = std::abs(fingerDownPosition.x - fingerUpPosition.x);
    // Each axis is tested alone and strictly: with a minimum of 20, a move of 15 by 15 raises
    // nothing, nor does exactly 20.
    if (!(dy > minDistanceForSwipe || dx > minDistanceForSwipe)) return;
    SwipeDirection direction;
    // Equal travel on both axes counts as horizontal.
    if (dy > dx) {
        direction = fingerDownPosition.y - fingerUpPosition.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
    } else {
        direction = fingerDownPosition.x - fingerUpPosition.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    }
    OnSwipe->Raise({fingerDownPosition, fingerUpPosition, direction});
    fingerUpPosition = fingerDownPosition;
}

}  // namespace game
