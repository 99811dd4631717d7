#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

namespace game {

// What the gun and the laser turret share: their fields and the frame step that aims and
// fires. Every frame, once the turret's own car (thisParent) has died, it drops its target;
// otherwise it picks one (GunTargeting) and turns to look at it, and while in Play with the
// last shot done (shootCond) it starts the next (DelayShooting).
class Turret : public engine::Script {
public:
    // A turret aims this far above its target's body.
    static constexpr float kAimHeight = 0.5f;

    engine::Ref<engine::Entity> shootPoint;
    engine::Ref<engine::Entity> _target;
    engine::Ref<engine::Entity> _bullet;
    engine::Ref<engine::Entity> thisParent;
    float forceCount = 0;
    float distance = 0;
    std::vector<engine::Ref<engine::Entity>> players;
    uint32_t hitLayer = 0xffffffffu;
    bool shootCond = true;

    void OnStart() override { shootCond = true; }
    void OnFrame() override;

    // A shot: waits the turret's delay, hits, and sets shootCond again.
    virtual engine::Routine DelayShooting() = 0;

protected:
    // The gun keeps turning to its target outside Play; the laser holds still.
    explicit Turret(bool aimOutsidePlay) : aimOutsidePlay_(aimOutsidePlay) {}
    // The fields both turrets list first, in this order.
    void SharedFields(engine::FieldVisitor& v);

private:
    bool aimOutsidePlay_;
};

}  // namespace game
