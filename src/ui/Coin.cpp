/*
 * Runs a coin's whole pickup inside one trigger callback: the tag test, the timed removal, the
 * count, the feedback and the spawns, with each manager or component looked up at that moment and
 * passed over when absent.
 */
#include "ui/Coin.h"

#include "flow/CoinManager.h"
#include "flow/GameManager.h"
#include "flow/SoundManager.h"
#include "flow/TapticManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {

constexpr const char* kPlayerTag = "Player";

}  // namespace

void Coin::OnTriggerContact(engine::Collider& other) {
    if (other.entity().tag() != kPlayerTag) return;
    // Only schedules the removal, so the entity is still there for the rest of this call and the
    // pickup animation has kDestroyDelay seconds to play.
    engine::Destroy(&entity(), kDestroyDelay);
    GameManager* manager = GameManager::Instance();
    if (CoinManager* ledger = manager ? manager->coinManager.get() : nullptr) {
        ledger->UpdateCoin(1);
    } else {
        engine::Log::Warning("Coin: no coin ledger; the coin is not counted");
    }
    if (TapticManager* taptic = manager ? manager->tapticManager.get() : nullptr) {
        taptic->Impact(HapticTypes::MediumImpact, 0, 1);
    }
    SoundManager::Play(GameSound::CoinPickup);
    if (auto* animator = entity().GetInChildren<engine::Animator>(true)) {
        animator->SetEnabled(true);
        animator->Play("CoinPickUp");
    }
    if (auto* box = entity().Get<engine::BoxCollider>()) box->SetEnabled(false);
    const engine::Vector3 at = transform().position();
    // The components go in with w first, so this is the identity rotation.
    const engine::Quaternion none(1, 0, 0, 0);
    if (showText) {
        if (engine::Entity* text = increaseText.get()) engine::Instantiate(*text, at, none);
    }
    if (showParticle) {
        if (engine::Entity* effect = particle.get()) engine::Instantiate(*effect, at, none);
    }
}

}  // namespace game
