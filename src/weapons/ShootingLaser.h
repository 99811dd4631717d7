#pragma once
#include <cstdint>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

namespace game {

// Shows a laser gun's beam exactly while the gun has a target, in every game state: the
// beam's line runs from this entity to the second point set in the template.
class ShootingLaser : public engine::Script {
public:
    engine::Ref<engine::Entity> _parent;
    engine::Ref<engine::Entity> startPos;
    engine::Ref<engine::Entity> endPos;
    engine::Ref<engine::Entity> _lineRenderer;
    uint32_t hitLayer = 0xffffffffu;

private:
    bool shootCond = false;

public:
    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
