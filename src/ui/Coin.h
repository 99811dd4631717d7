#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

namespace game {

// A coin on the track. When a collider tagged "Player" enters its trigger box it counts one
// level coin (not saved), vibrates, plays "CoinPickUp" on the first animation controller of
// its entity or children, turns its box off so it counts once, spawns its pop-up and effect
// at its place and is gone 0.45 s later. Not gated by the game state.
class Coin : public engine::Script {
public:
    static constexpr float kDestroyDelay = 0.45f;

    // Templates spawned at the coin, with no rotation.
    engine::Ref<engine::Entity> increaseText;
    engine::Ref<engine::Entity> particle;
    bool showText = false;
    bool showParticle = false;

    void OnTriggerContact(engine::Collider& other) override;

    void Fields(engine::FieldVisitor& v) override {
        v("increaseText", increaseText);
        v("particle", particle);
        v("showText", showText);
        v("showParticle", showParticle);
    }
};

}  // namespace game
