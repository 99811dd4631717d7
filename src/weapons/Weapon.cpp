/*
 * Turns a trigger contact into a hit on another car. The contact claims the weapon through
 * `forced`, reports to the zone touched, halts the victim in the way its kind of car needs, and
 * pushes it. A routine started by the same contact frees the weapon and gets the victim moving
 * again after the wait. OnStart must have run first, since it picks the body and the strength that
 * the push is worked out from.
 */
#include "weapons/Weapon.h"

#include "combat/DetectObject.h"
#include "combat/ParentCalculater.h"
#include "flow/PlayState.h"
#include "flow/SoundManager.h"
#include "movement/BothMovingV2.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CarController.h"
#include "platform/physics/PhysicsBody.h"

namespace game {

using engine::Entity;
using engine::Vector3;

namespace {

// Searching backwards from position 0 can match only at the start, so the rest of the name is not
// scanned.
bool StartsWith(const std::string& name, std::string_view prefix) { return name.rfind(prefix, 0) == 0; }

// The car controller driving the car rooted at `root` (on the root or below it).
engine::CarController* CarControllerOf(Entity* root) {
    return root ? root->GetInChildren<engine::CarController>(true) : nullptr;
}

}  // namespace

void Weapon::Fields(engine::FieldVisitor& v) {
    v("_thisParent", _thisParent);
    v("_animatorObject", _animatorObject);
    v("damagecount", damagecount);
    v("mainCarsSaw", mainCarsSaw);
    v("forced", forced);
    v("body", body);
}

void Weapon::OnStart() {
    if (Entity* root = _thisParent.get()) {
        const ParentCalculater* car = root->Get<ParentCalculater>();
        // The body is child 1 under the player's root and child 0 under the others; a root without
        // a ParentCalculater counts as one of the others.
        body = root->child(car && car->mainPlayer ? 1 : 0);
    }
    const Entity* parent = entity().parent();
    const bool connectorCylinder = StartsWith(entity().name(), "Cyl") && parent && StartsWith(parent->name(), "Con");
    // Replaces whatever value the template gave: "Cyl1" under "Con1" gets 100, while "Cyl1" under
    // any other parent gets 400.
    damagecount = connectorCylinder ? kConnectorShove : kSawShove;
}

bool Weapon::OwnCarAlive() const {
    const Entity* root = _thisParent.get();
    const ParentCalculater* car = root ? root->Get<ParentCalculater>() : nullptr;
    return car && !car->_dieForUi;
}

void Weapon::OnTriggerContact(engine::Collider& other) {
    if (!IsPlaying() || !OwnCarAlive() || forced || !other.entity().CompareTag("CarFrame")) return;
    DetectObject* zone = other.entity().Get<DetectObject>();
    if (!zone) return;
    // Set only once a zone is found, so touching a frame without one does not use up the cooldown.
    forced = true;
    zone->Entered(_thisParent.get(), &entity());
    SoundManager::SawCut(entity());
    if (Entity* animated = _animatorObject.get()) {
        if (auto* animator = animated->Get<engine::Animator>()) animator->SetBool("Detected", true);
    }

    Entity* victim = zone->body.get();
    const Entity* own = body.get();
    // Stays zero when either body is missing; the victim is then still stopped, but not pushed.
    Vector3 dir(0);
    if (victim && own) dir = engine::math::SafeNormalize(victim->transform().position() - own->transform().position());
    auto* victimBody = victim ? victim->Get<engine::PhysicsBody>() : nullptr;
    if (victimBody) victimBody->SetVelocity(Vector3(0));

    Entity* victimRoot = victim ? victim->parent() : nullptr;
    const ParentCalculater* victimCar = victimRoot ? victimRoot->Get<ParentCalculater>() : nullptr;
    const bool main = victimCar && victimCar->mainPlayer;
    if (main) {
        if (engine::CarController* car = CarControllerOf(victimRoot)) car->motor = 0;
    } else if (auto* agent = victim ? victim->Get<engine::NavAgent>() : nullptr; agent && agent->enabled()) {
        agent->isStopped = true;
        agent->speed = 0;
        agent->SetEnabled(false);
    }
    StartRoutine(BackToNormalSpeed(main, &other));
    // With dir.x at 0.5 and a damagecount of 400 the push is 200 along x and nothing along y or z.
    const Vector3 shove{dir.x * static_cast<float>(damagecount), 0, 0};
    if (victimBody) victimBody->AddForce(shove, engine::ForceMode::Acceleration);
    // A bot's body is kinematic and ignores forces: its movement takes the velocity the
    // shove gives a car in one physics step.
    if (auto* movement = victim && !main ? victim->Get<BothMovingV2>() : nullptr)
        movement->KnockBack(shove * engine::Time::fixedDeltaTime());
}

engine::Routine Weapon::BackToNormalSpeed(bool main, engine::Ref<engine::Collider> frame) {
    co_await engine::WaitSeconds(kStunSeconds);
    // Comes before the victim is looked up, so the weapon is ready again even if the victim is
    // gone and the routine ends early.
    forced = false;
    engine::Log::Debug("Back");
    engine::Collider* collider = frame.get();
    const DetectObject* zone = collider ? collider->entity().Get<DetectObject>() : nullptr;
    Entity* victim = zone ? zone->body.get() : nullptr;
    if (!victim) co_return;
    if (main) {
        if (engine::CarController* car = CarControllerOf(victim->parent())) car->motor = 1;
        co_return;
    }
    if (auto* victimBody = victim->Get<engine::PhysicsBody>()) victimBody->SetVelocity(Vector3(0));
    auto* agent = victim->Get<engine::NavAgent>();
    if (!agent) co_return;
    agent->SetEnabled(true);
    // Off the mesh the agent's speed is not restored here; navCheck is raised on the movement
    // instead.
    if (agent->isOnNavMesh()) {
        agent->isStopped = false;
        agent->speed = kResumeSpeed;
    } else if (auto* movement = victim->Get<BothMovingV2>()) {
        movement->navCheck = true;
    }
}

}  // namespace game
