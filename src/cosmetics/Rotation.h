#pragma once
#include "platform/core/Script.h"

namespace game {

// A constant spin after every frame about the entity's own right (x), up (y) and forward (z)
// axes, in that order, at `speed` degrees per second; `reverse` spins the other way.
class Rotation : public engine::Script {
public:
    bool x = false;
    bool y = false;
    bool z = false;
    bool reverse = false;
    int speed = 0;

    void OnLateFrame() override;

    void Fields(engine::FieldVisitor& v) override {
        v("x", x);
        v("y", y);
        v("z", z);
        v("reverse", reverse);
        v("speed", speed);
    }
};

}  // namespace game
