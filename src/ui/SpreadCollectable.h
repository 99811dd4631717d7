#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

namespace game {

// A burst of flying UI coins: Spawn puts spawnCount + 1 copies of spawnObject (each carrying
// UICoin) at the burst; they spread out around it, then fly into targetObject (a counter
// whose animation controller has the state "CollectableScale") and shrink. Lives on a UI
// element of a screen-space canvas; ranges are in canvas units.
class SpreadCollectable : public engine::Script {
public:
    // Coins kept for reuse, at most this many however large a burst.
    static constexpr int kPooledCoins = 32;

    engine::Ref<engine::Entity> spawnObject;
    engine::Ref<engine::Entity> targetObject;
    int spreadRangeX = 0;
    int spreadRangeY = 0;
    // Set on creation: 8 or 9.
    int speed = 0;
    // Set on creation: 2 or 3.
    int spreadSpeed = 0;
    float startSize = 1;
    int spawnCount = 0;

    void OnCreate() override;
    // Nothing for a negative spawnCount.
    void Spawn();

    void Fields(engine::FieldVisitor& v) override {
        v("spawnObject", spawnObject);
        v("targetObject", targetObject);
        v("spreadRangeX", spreadRangeX);
        v("spreadRangeY", spreadRangeY);
        v("speed", speed);
        v("spreadSpeed", spreadSpeed);
        v("startSize", startSize);
        v("spawnCount", spawnCount);
    }
};

}  // namespace game
