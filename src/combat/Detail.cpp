/*
 * Flies, shrinks and returns one block of a car through routines that each hold a number taken
 * from `motion_`. A routine compares its number with `motion_` after a wait and quits once a newer
 * motion has raised it. The way out runs through BeginFlight and Arc, and MoveParabolically then
 * adds the shrink. The way back runs through EaseToSlot, after which HealthMovementV2 lists the
 * detail in its zone again. Reattach prepares a detail for that return.
 */
#include "combat/Detail.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "combat/DetectObject.h"
#include "cosmetics/MaterialChange.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TrailRenderer.h"

namespace game {

using engine::Entity;
using engine::Ref;
using engine::Vector3;

void Detail::Fields(engine::FieldVisitor& v) {
    v("targetPosition", targetPosition);
    v("height", height);
    v("duration", duration);
    v("duration2", duration2);
    v("outColliderObject", outColliderObject);
    v("builtScale", builtScale);
}

void Detail::OnCreate() { builtScale = transform().localScale(); }

// Scale and rotation are set after the parent because they are relative to it. `motion_` stays as
// it is, so an older flight or shrink is stopped only when the next motion takes its number.
void Detail::Reattach(Entity& detail, Entity* parent) {
    detail.SetParent(parent, true);
    const Detail* motion = detail.Get<Detail>();
    detail.transform().SetLocalScale(motion ? motion->builtScale : Vector3(1));
    detail.transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    SetMeshShown(&detail, true);
}

void Detail::SetMeshShown(Entity* detail, bool shown) {
    if (auto* renderer = detail ? detail->Get<engine::MeshRenderer>() : nullptr) renderer->SetEnabled(shown);
}

void Detail::OnStart() {
    duration = kFlightDuration;
    auto* trail = entity().Get<engine::TrailRenderer>();
    if (!trail) return;
    trail->time = 0.3f;
    // The paint is read from the parent once, here; without a MaterialChange or its _material1 the
    // trail keeps its own colours.
    Entity* container = entity().parent();
    auto* paint = container ? container->Get<MaterialChange>() : nullptr;
    if (paint && paint->_material1) {
        trail->startColor = paint->_material1->color;
        trail->endColor = paint->_material1->color;
    }
}

// The direction is normalised in three dimensions but only x and z are used, so a height
// difference shortens the throw: from the origin, a target at (3, 0, 4) gives a landing 5 units
// out, one at (3, 12, 4) only about 1.9.
Vector3 Detail::LandingPoint(const Vector3& start, const Vector3& target) {
    const Vector3 v = target - start;
    const float length = glm::length(v);
    float dx = 0, dz = 0;
    // Start and target at the same point leave dx and dz at 0 instead of dividing by zero.
    if (length > 0.00001f) {
        dx = v.x / length;
        dz = v.z / length;
    }
    return {start.x + 5 * dx, kLandingHeight, start.z + 5 * dz};
}

// Without a target (never set, or destroyed) a flight comes down where it started.
Vector3 Detail::FlightTarget(const Vector3& start) const {
    const Entity* target = targetPosition.get();
    return target ? target->transform().position() : start;
}

// Made, never started: the routines only lend their frame sizes. A detail in motion holds two
// frames (a flight and its arc, a shrink and its step, a return and its ease), and frames of
// one size class serve each other, so each kind is sized for two a detail.
void Detail::ReserveFlights(size_t count) {
    const size_t frames = 2 * count;
    engine::Routine::ReserveFrames(MoveParabolically(), frames);
    engine::Routine::ReserveFrames(DeathParabolic(), frames);
    engine::Routine::ReserveFrames(Arc(0, {}, {}), frames);
    engine::Routine::ReserveFrames(ScaleObject(), frames);
    engine::Routine::ReserveFrames(ShrinkAway(0), frames);
    engine::Routine::ReserveFrames(HealthMovementV2({}, {}, 0), frames);
    engine::Routine::ReserveFrames(EaseToSlot(0, {}, {}, 0, false), frames);
}

// A plain function rather than a routine of its own: a flight then holds two pooled frames.
uint32_t Detail::BeginFlight(Vector3& start, Vector3& end) {
    duration = kFlightDuration;
    start = transform().position();
    end = LandingPoint(start, FlightTarget(start));
    return ++motion_;
}

engine::Routine Detail::MoveParabolically() {
    Vector3 start, end;
    const uint32_t motion = BeginFlight(start, end);
    co_await Arc(motion, start, end);
    // Arc also returns when a newer motion overtook it, so the number is checked again; without
    // this a detail handed back in mid-flight would be shrunk.
    if (motion == motion_) StartRoutine(ScaleObject());
}

engine::Routine Detail::DeathParabolic() {
    Vector3 start, end;
    const uint32_t motion = BeginFlight(start, end);
    co_await Arc(motion, start, end);
}

// Rises `height` above the start height at half time and snaps to `end` once `duration` is up.
engine::Routine Detail::Arc(uint32_t motion, Vector3 start, Vector3 end) {
    const double t0 = engine::Time::timeAsDouble();
    for (;;) {
        if (motion != motion_) co_return;
        // Subtracting as doubles and narrowing afterwards keeps the elapsed time precise however
        // long the game has run.
        const float elapsed = static_cast<float>(engine::Time::timeAsDouble() - t0);
        // A duration of 0 ends here, before the division below.
        if (!(elapsed < duration)) {
            transform().SetPosition(end);
            co_return;
        }
        const float u = elapsed / duration;
        const float c = std::clamp(u, 0.0f, 1.0f);
        // Height follows a half sine above the start: with `height` 2 and 0.8 s, 0.2 s in (u =
        // 0.25) is about 1.41 up. The sine returns to the start height, so the landing height
        // comes from the final snap alone.
        transform().SetPosition({start.x + (end.x - start.x) * c,
                                 start.y + std::sin(std::numbers::pi_v<float> * u) * height,
                                 start.z + (end.z - start.z) * c});
        co_await engine::NextFrame();
    }
}

engine::Routine Detail::ScaleObject() { co_await ShrinkAway(++motion_); }

engine::Routine Detail::ShrinkAway(uint32_t motion) {
    // A busy frame (the quality governor stepped down) clears the ground sooner.
    const engine::RenderSystem* render = world().FindSystem<engine::RenderSystem>();
    // Fixed when the shrink begins, so a later quality change does not alter one under way; a
    // groundTime of 0.5 would make it 1 s.
    duration2 = kShrinkDuration * (render ? render->quality().groundTime : 1.0f);
    // Starts from the present scale, so a shrink following an interrupted one goes on from what is
    // left.
    const Vector3 s0 = transform().localScale();
    const double t0 = engine::Time::timeAsDouble();
    for (;;) {
        if (motion != motion_) co_return;
        const float elapsed = static_cast<float>(engine::Time::timeAsDouble() - t0);
        if (!(elapsed < duration2)) {
            transform().SetLocalScale(Vector3(0));
            co_return;
        }
        transform().SetLocalScale(s0 * (1 - std::clamp(elapsed / duration2, 0.0f, 1.0f)));
        co_await engine::NextFrame();
    }
}

engine::Routine Detail::HealthMovement(Ref<Entity> target, Ref<Entity> startPos, float k) {
    // The number is taken before the wait of k seconds, so an older motion stops at its next check
    // and not only when the return starts to move.
    co_await EaseToSlot(++motion_, target, startPos, k, true);
}

engine::Routine Detail::HealthMovementV2(Ref<Entity> target, Ref<Entity> startPos, float k) {
    const uint32_t motion = ++motion_;
    co_await EaseToSlot(motion, target, startPos, k, false);
    // Also holds when the flight ended early because its slot was gone; only a newer motion skips
    // the zone.
    if (motion == motion_) ReturnToZone();
}

// A slot that disappears mid-flight (its car destroyed) ends the flight where the detail is.
engine::Routine Detail::EaseToSlot(uint32_t motion, Ref<Entity> target, Ref<Entity> startPos, float k, bool useTrail) {
    co_await engine::WaitSeconds(k);
    if (motion != motion_) co_return;
    if (Entity* start = startPos.get()) transform().SetPosition(start->transform().position());
    if (useTrail) SetTrailEmitting(true);
    float p = 0;
    do {
        Entity* slot = target.get();
        if (!slot) co_return;
        // p grows by 1 per `duration`, and each frame covers the fraction p of the distance left.
        // At 0.8 s the detail is on the slot after 0.8 s and follows it for another 0.8 s until p
        // reaches 2. A duration of 0 gives 2 at once: one step onto the slot, then the loop ends.
        p = duration > 0 ? p + engine::Time::deltaTime() / duration : 2.0f;
        const Vector3 here = transform().position();
        transform().SetPosition(here + (slot->transform().position() - here) * std::clamp(p, 0.0f, 1.0f));
        co_await engine::NextFrame();
        if (motion != motion_) co_return;
    } while (p < 2);
    // Resolved again because the slot may have been destroyed during the last wait.
    Entity* slot = target.get();
    if (!slot) co_return;
    transform().SetPosition(slot->transform().position());
    transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    if (useTrail) SetTrailEmitting(false);
}

void Detail::SetTrailEmitting(bool on) {
    if (auto* trail = entity().Get<engine::TrailRenderer>()) trail->SetEnabled(on);
}

void Detail::ReturnToZone() {
    Entity* zone = outColliderObject.get();
    auto* detect = zone ? zone->Get<DetectObject>() : nullptr;
    if (!detect) return;
    auto& list = detect->sortedList;
    // A detail the zone still lists is not added twice; a new entry goes to the end, without
    // sorting by name.
    const bool listed = std::any_of(list.begin(), list.end(), [this](const Ref<Entity>& e) { return e.get() == &entity(); });
    if (!listed) list.emplace_back(&entity());
}

}  // namespace game
