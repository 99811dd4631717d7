#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

namespace game {

// A laser turret: picks its target like the gun (GunTargeting) and, only while in Play,
// looks at it and burns it with a bullet hit every 0.25 seconds. No ray: it cannot be
// blocked. Child 1 of child 0 is the beam's hit point, handed to the damage model.
class LaserGun : public engine::Script {
public:
    static constexpr float kBurnDelay = 0.25f;

    engine::Ref<engine::Entity> shootPoint;
    engine::Ref<engine::Entity> _target;
    engine::Ref<engine::Entity> _bullet;
    engine::Ref<engine::Entity> thisParent;
    float forceCount = 0;
    float distance = 0;
    std::vector<engine::Ref<engine::Entity>> players;
    uint32_t hitLayer = 0xffffffffu;
    bool shootCond = true;

    void OnStart() override;
    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;

    engine::Routine DelayShootingV2();
};

}  // namespace game
