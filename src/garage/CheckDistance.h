#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

namespace game {

// The distance probe of a drag set: every frame measures its distance to _checkTarget and
// colours the outlined marker's outline green within kPlaceRadius, red otherwise. The dragged
// part reads that colour on the lift.
class CheckDistance : public engine::Script {
public:
    static constexpr float kPlaceRadius = 0.6f;

    engine::Ref<engine::Entity> _checkTarget;
    engine::Ref<engine::Entity> _outlineObject;
    // The last measured distance.
    float distance = 0;

    void OnFrame() override;

    void Fields(engine::FieldVisitor& v) override {
        v("_checkTarget", _checkTarget);
        v("_outlineObject", _outlineObject);
        v("distance", distance);
    }
};

}  // namespace game
