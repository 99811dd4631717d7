#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

namespace game::rewards {

// Part of a track coin's pick-up effect: on its first frame it puts a copy of `burst` (a UI
// element carrying SpreadCollectable) under `screenParent` where its own world position shows
// on screen, aims it at `target` and spawns the flying coins. Nothing while the screen parent
// is hidden (after the match the HUD is off) or the spot is behind the camera.
class PickupCoinBurst : public engine::Script {
public:
    static constexpr float kBurstLifetime = 2.6f;

    engine::Ref<engine::Entity> burst;
    engine::Ref<engine::Entity> screenParent;
    engine::Ref<engine::Entity> target;

    void OnStart() override;

    void Fields(engine::FieldVisitor& v) override {
        v("burst", burst);
        v("screenParent", screenParent);
        v("target", target);
    }
};

}  // namespace game::rewards
