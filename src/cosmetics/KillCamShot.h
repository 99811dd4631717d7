#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

namespace game {

// The kill-cam's camera: added to a replay world's camera after the game's own follow, it looks
// down at the killer and the victim from the side, far enough back to keep both in view, and
// glides after them. With no killer it frames the victim alone.
class KillCamShot : public engine::Script {
public:
    // The cars' moving bodies.
    engine::Ref<engine::Entity> killer;
    engine::Ref<engine::Entity> victim;

    // Where the camera looks from, relative to the point between the cars (normalised).
    static constexpr engine::Vector3 kFrom{-0.45f, 0.75f, -0.5f};
    static constexpr float kNearest = 9;
    // Extra distance per unit between the cars, so both stay in a 60-degree view.
    static constexpr float kPerSpan = 1.1f;
    // Fraction of the remaining way closed per second.
    static constexpr float kGlide = 5;

    void OnLateFrame() override;
    // The point between the cars and the camera's place for it.
    bool Aim(engine::Vector3& centre, engine::Vector3& place) const;

    void Fields(engine::FieldVisitor& v) override {
        v("killer", killer);
        v("victim", victim);
    }

private:
    bool placed_ = false;
};

}  // namespace game
