#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

namespace game {

// Marks a car frame collider with the body of the car it belongs to (read by push-back
// triggers).
class FrameDetect : public engine::Script {
public:
    engine::Ref<engine::Entity> body;

    void Fields(engine::FieldVisitor& v) override { v("body", body); }
};

}  // namespace game
