#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

namespace game {

class ParentCalculater;

// A health pickup: a cluster of pixels (children of pixelParent). While its car's target is
// within reach it turns one pixel a frame into one of the car's knocked-off details, which
// flies back to its slot. An empty pickup hides its second child and is gone 1.2 s later,
// telling the spawner on its parent.
class HealthPoint final : public engine::Script {
public:
    static constexpr float kReach = 4.0f;
    static constexpr float kDelayStep = 0.01f;
    static constexpr float kRemoveDelay = 1.2f;

    engine::Ref<engine::Entity> target;
    float toTargetDist = 0;
    engine::Ref<ParentCalculater> _parentCalculater;
    engine::Ref<engine::Entity> pixelParent;
    bool _healthMoment = false;
    float k = 0;

    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;

    engine::Routine DelayFalse();

private:
    void HandOverPixel();
};

}  // namespace game
