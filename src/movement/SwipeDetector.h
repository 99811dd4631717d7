#pragma once
#include "movement/SwipeEvent.h"
#include "platform/core/Math.h"
#include "platform/core/Script.h"
#include "platform/core/WorldLocal.h"

namespace game {

// Turns primary-pointer travel into up, down, left and right swipes of more than
// minDistanceForSwipe pixels. While the finger is held (unless detectSwipeOnlyAfterRelease),
// a long drag raises one swipe per stretch of travel beyond that distance.
class SwipeDetector : public engine::Script {
public:
    // Shared by every detector of a world; outlives scenes.
    static engine::WorldLocal<SwipeEvent> OnSwipe;

    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void DetectSwipe();

    // The latest pointer position, and the reference point of the next swipe.
    engine::Vector2 fingerDownPosition{0};
    engine::Vector2 fingerUpPosition{0};

public:
    bool detectSwipeOnlyAfterRelease = false;
    // Pixels.
    float minDistanceForSwipe = 20;
};

}  // namespace game
