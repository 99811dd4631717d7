/*
 * Plays out a car's death in routines spread over frames, all working on the state in its
 * ParentCalculater. SetUp takes the car out of play and starts ThrowWheels and ShrinkToZero, which
 * run side by side: the wheels fly off at 0.1 s, before the body starts to shrink at 1.5 s.
 * HandOut is not started by SetUp; it needs `die` set, works on the ledgers of both victim and
 * killer, and clears `die` once its loop is through.
 */
#include "combat/CarDeath.h"

#include <algorithm>
#include <vector>

#include "combat/Detail.h"
#include "combat/HitRules.h"
#include "combat/ParentCalculater.h"
#include "combat/StoppedByDeath.h"
#include "flow/GameManager.h"
#include "flow/SaturatingAdd.h"
#include "flow/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CarBody.h"
#include "platform/physics/CarEffects.h"
#include "platform/physics/CarWheel.h"
#include "platform/physics/PhysicsBody.h"

namespace game {

using engine::Entity;
using engine::Ref;

namespace {

constexpr float kExplosionLifetime = 3.0f;

// The result tells whether the component exists, not whether it was enabled; StopDriving branches
// on it.
template <class T>
bool DisableComponent(Entity& e) {
    auto* component = e.Get<T>();
    if (component) component->SetEnabled(false);
    return component != nullptr;
}

// Destroys the physics component alone: the entity must stay for the blast position and the
// shrink. A null entity or one without a body is left alone.
void DestroyBody(Entity* moving) {
    if (auto* physics = moving ? moving->Get<engine::PhysicsBody>() : nullptr) engine::Destroy(physics);
}

}  // namespace

// `_eventDie` guards only the stop of the player's driving; the two routines start on each call.
void CarDeath::SetUp(ParentCalculater& car) {
    car.SwitchOffCollider(car.frameCollider.get());
    car.SwitchOffCollider(car.detCollider.get());
    if (!car.mainPlayer) {
        DestroyBody(car.body.get());
    } else if (!car._eventDie) {
        StopDriving(car);
        car._eventDie = true;
    }
    car.StartRoutine(ThrowWheels(car));
    car.StartRoutine(ShrinkToZero(car));
}

void CarDeath::StopDriving(ParentCalculater& car) {
    Entity* moving = car.body.get();
    // An entity with a CarBody has just that disabled; StoppedByDeath and NavAgent are tried only
    // when there is none.
    if (moving && !DisableComponent<engine::CarBody>(*moving)) {
        DisableComponent<StoppedByDeath>(*moving);
        DisableComponent<engine::NavAgent>(*moving);
    }
    if (Entity* effects = car.effect.get()) DisableComponent<engine::CarEffects>(*effects);
    for (const auto& ref : car.wheels) {
        Entity* wheel = ref.get();
        if (!wheel) continue;
        if (DisableComponent<engine::CarWheel>(*wheel)) {
            if (Entity* first = wheel->child(0)) first->SetActive(false);
        }
        if (moving) wheel->SetParent(moving, true);
    }
    car.entity().ForEachInChildren<engine::BoxCollider>([](engine::BoxCollider& collider) { collider.SetEnabled(false); });
    DestroyBody(moving);
}

engine::Routine CarDeath::ThrowWheels(ParentCalculater& car) {
    Entity* explosion = car.ExpParticle.get();
    Entity* moving = car.body.get();
    if (moving) SoundManager::PlayAt(GameSound::CarDeath, moving->transform().position());
    if (explosion && moving) {
        Entity* blast = engine::Instantiate(*explosion, moving->transform().position(), engine::Quaternion(1, 0, 0, 0));
        engine::Destroy(blast, kExplosionLifetime);
    }
    co_await engine::WaitSeconds(0.1);
    // The wheels are looked up again after each wait, since one may have gone in the meantime.
    for (const auto& ref : car.wheels) {
        Entity* wheel = ref.get();
        if (!wheel) continue;
        wheel->SetParent(nullptr, true);
        // The rotation has to be set before the push, which follows the wheel's own up: a random
        // tilt to either side sends the wheels apart.
        wheel->transform().SetRotation(engine::math::AngleAxis(engine::Random::Range(-20.0f, 20.0f), engine::math::kForward));
        auto* physics = wheel->Get<engine::PhysicsBody>();
        // A wheel may have no physics body, or a disabled one, and needs a working one to be
        // pushed.
        if (!physics) physics = wheel->Add<engine::PhysicsBody>();
        physics->SetEnabled(true);
        physics->AddForce(wheel->transform().up() * 600.0f, engine::ForceMode::Acceleration);
    }
    co_await engine::WaitSeconds(4);
    for (const auto& ref : car.wheels) {
        if (Entity* wheel = ref.get()) wheel->SetActive(false);
    }
}

engine::Routine CarDeath::ShrinkToZero(ParentCalculater& car) {
    co_await engine::WaitSeconds(1.5);
    constexpr float kShrinkSeconds = 1.5f;
    Entity* moving = car.body.get();
    if (!moving) co_return;
    Entity* scaleSource = car.mainPlayer ? moving->parent() : moving;
    if (!scaleSource) co_return;
    const engine::Vector3 s0 = scaleSource->transform().localScale();
    // For the player these are two entities, the body that shrinks and the root that is zeroed.
    // Both are held as Refs because either may go between frames; if the body goes early, the
    // routine ends without zeroing the root.
    Ref<Entity> scaled = moving;
    Ref<Entity> zeroed = scaleSource;
    const double t0 = engine::Time::timeAsDouble();
    for (;;) {
        const float e = static_cast<float>(engine::Time::timeAsDouble() - t0);
        if (e >= kShrinkSeconds) {
            if (Entity* last = zeroed.get()) last->transform().SetLocalScale(engine::Vector3(0));
            co_return;
        }
        Entity* target = scaled.get();
        if (!target) co_return;
        // Linear in time: 0.75 s in, the scale is half of s0.
        target->transform().SetLocalScale(s0 * (1 - std::clamp(e / kShrinkSeconds, 0.0f, 1.0f)));
        co_await engine::NextFrame();
    }
}

// Loop bounds are clamped to the lists: offsets that let a car die with fewer details than the
// killer has lost, or fewer than the hand-back limit, throw what there is and hand back from
// index 0.
engine::Routine CarDeath::HandOut(ParentCalculater& car, Ref<Entity> enemy, Ref<Entity> det) {
    const size_t n0 = car._mainList.size();
    Entity* enemyRoot = enemy.get();
    Ref<ParentCalculater> killer = enemyRoot ? enemyRoot->Get<ParentCalculater>() : nullptr;
    // The kill is counted before `die` is looked at, so it counts even when nothing is handed out.
    if (ParentCalculater* k = killer.get()) k->killCount = SaturatingAdd(k->killCount, 1);
    else engine::Log::Warning("ParentCalculater.DieFunction on \"" + car.entity().name() + "\": no killer to hand details back to");
    if (!car.die) co_return;
    if (Entity* soul = car._soulParticle.get()) soul->SetActive(true);
    if (GameManager* manager = GameManager::instance.get()) ++manager->_playersDieCount;

    const size_t lost = killer ? killer->_removedObjectList.size() : 0;
    const bool capped = hit_rules::HandBackIsCapped(lost);
    if (capped) killer->ListSorting();
    const size_t handed = capped ? static_cast<size_t>(hit_rules::kHandBackLimit) : lost;
    // Details before `split` are all thrown in this frame, the rest go one a frame. With 291
    // details and 40 lost below the cap, 0 to 250 go at once and 251 to 290 follow; with 30 and
    // 40, split is 0.
    const size_t split = n0 > handed ? n0 - handed : 0;
    for (size_t i = 0; i < split; ++i) ThrowDetail(car, i, det.get());
    float k = 0;
    for (size_t i = split; i < n0; ++i) {
        // Resolved anew each step, as the killer may go while the routine waits.
        ParentCalculater* receiver = killer.get();
        const bool more = receiver && receiver->Ledger().AnyKnockedOff();
        // n0 was taken before the waits, so the list may be shorter by now. Neither way out waits
        // for another frame.
        if (i >= car._mainList.size()) {
            if (capped) break;
            continue;
        }
        // Below the cap a step runs only while the killer has details left to take back.
        if (!capped && !more) continue;
        // Grows with each detail sent off, so the first return gets 0.01 and the tenth 0.10.
        k += 0.01f;
        // Reads as (capped || det) ? det : enemy, so the enemy is the target only below the cap
        // and without a `det`.
        FlyAway(car, i, capped || det ? det.get() : enemy.get());
        if (more) HandBack(car, *receiver, i, k);
        co_await engine::NextFrame();
    }
    car.die = false;
}

void CarDeath::ThrowDetail(ParentCalculater& car, size_t i, Entity* flightTarget) {
    if (i >= car._mainList.size()) return;
    if (Entity* d = car._mainList[i].get()) car.Launch(*d, flightTarget, &Detail::MoveParabolically);
    // Listed even when the detail's entity is gone.
    car.Ledger().ListAsKnockedOff(i);
}

// The per-frame part of a death: the dead car's detail arcs away and stays where it lands.
void CarDeath::FlyAway(ParentCalculater& car, size_t i, Entity* flightTarget) {
    // Leaves the ledger alone; HandBack does the listing, so a detail that flies with nothing to
    // return for it is not listed.
    if (Entity* d = car._mainList[i].get()) car.Launch(*d, flightTarget, &Detail::DeathParabolic);
}

// The killer's first knocked-off detail takes the place of dead detail i and flies home.
void CarDeath::HandBack(ParentCalculater& car, ParentCalculater& killer, size_t i, float k) {
    // Relies on HandOut having checked, in this same frame, that i is in the list and that the
    // killer has a knocked-off detail. The detail and its slot must be read before HandBackFirst
    // moves the ledger on.
    DetailLedger returns = killer.Ledger();
    Ref<Entity> d = returns.FirstKnockedOff();
    Ref<Entity> s = returns.FirstKnockedOffSlot();
    Entity* shown = car._mainList[i].get();
    if (Entity* returning = d.get()) {
        Detail::Reattach(*returning, killer._mainParent.get());
        if (auto* detail = returning->Get<Detail>()) car.StartRoutine(detail->HealthMovement(s, shown, k), *detail);
    }
    Detail::SetMeshShown(shown, false);
    if (Entity* heal = killer._healthparticle.get()) heal->SetActive(true);
    returns.HandBackFirst();
    car.Ledger().ListAsKnockedOff(i);
}

}  // namespace game
