#pragma once
#include <cstdint>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

namespace game {

// One detachable block of a car. The damage model decides a detail's fate (lists, parent)
// and then starts one of these flights; they only move, scale and colour the detail. The
// flights are hosted by the script that starts them and guarded by the detail, so a detail
// destroyed mid-flight is never touched. The latest motion wins: a detail handed back while
// it still flies or shrinks stops the older motion, so an attached detail is never shrunk
// away or pulled off its slot.
class Detail final : public engine::Script {
public:
    // World height at which flown details come to rest.
    static constexpr float kLandingHeight = 45.3f;
    static constexpr float kFlightDuration = 0.8f;
    static constexpr float kShrinkDuration = 2.0f;

    engine::Ref<engine::Entity> targetPosition;
    float height = 2;
    float duration = 2;
    float duration2 = 2;
    // The detection zone that lists this detail (set by the zone when it collects).
    engine::Ref<engine::Entity> outColliderObject;
    // The local scale the detail was built with, taken when it comes to exist; a detail
    // handed back to a car takes it again, whatever its flight's shrink left.
    engine::Vector3 builtScale{1};

    void OnCreate() override;
    void OnStart() override;
    void Fields(engine::FieldVisitor& v) override;

    // Arcs five units toward targetPosition, lands at kLandingHeight and shrinks to nothing.
    engine::Routine MoveParabolically();
    // As MoveParabolically, but stays where it lands at full size; without a target it comes
    // down in place.
    engine::Routine DeathParabolic();
    engine::Routine ScaleObject();
    // Return flights to a slot: wait k seconds, appear at startPos, ease toward target until
    // twice `duration` has passed. V2 also puts the detail back into its detection zone.
    engine::Routine HealthMovement(engine::Ref<engine::Entity> target, engine::Ref<engine::Entity> startPos,
                                   float k);
    engine::Routine HealthMovementV2(engine::Ref<engine::Entity> target, engine::Ref<engine::Entity> startPos,
                                     float k);

    // Room in the routine pool for `count` details in motion at once (a flight, a shrink, a
    // return), so a death does not grow the pool. Needs no active entity.
    void ReserveFlights(size_t count);

    // Puts a knocked-off detail back under `parent` (keeping its place in the world) at its
    // built scale (1 for an entity without a Detail), unturned and drawn, ready to fly home.
    static void Reattach(engine::Entity& detail, engine::Entity* parent);
    // Switches the mesh of `detail` (when there is one) on or off.
    static void SetMeshShown(engine::Entity* detail, bool shown);

    // Where a flight from `start` toward `target` lands.
    static engine::Vector3 LandingPoint(const engine::Vector3& start, const engine::Vector3& target);

private:
    uint32_t motion_ = 0;

    engine::Vector3 FlightTarget(const engine::Vector3& start) const;
    // Takes a new motion number for a flight toward targetPosition and says where it starts and lands.
    uint32_t BeginFlight(engine::Vector3& start, engine::Vector3& end);

    engine::Routine Arc(uint32_t motion, engine::Vector3 start, engine::Vector3 end);
    engine::Routine ShrinkAway(uint32_t motion);
    engine::Routine EaseToSlot(uint32_t motion, engine::Ref<engine::Entity> target, engine::Ref<engine::Entity> startPos, float k,
                               bool useTrail);
    void SetTrailEmitting(bool on);
    void ReturnToZone();
};

}  // namespace game
