#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "combat/DetailLedger.h"
#include "combat/HitRules.h"
#include "combat/SlotLookup.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

namespace game {

class CarUIManager;
class Detail;
class DetectParent;

// A car's damage state, on its root: the face other scripts read and call. It owns the lists
// of attached details (`_mainList`, the car's health), their slots, and the paired knocked-off
// lists, and applies hits. The list bookkeeping is DetailLedger's, the numbers are
// hit_rules', and the death sequence is CarDeath's.
// For a living car every detail is in exactly one of `_mainList` and `_removedObjectList`,
// and the two knocked-off lists are paired by index. A dead car's lists are not kept
// consistent: its death routine reads them by position only.
class ParentCalculater final : public engine::Script {
public:
    static constexpr int kCriticalThreshold = hit_rules::kCriticalThreshold;
    static constexpr int kPooledDamageNumbers = 6;

    engine::Ref<engine::Entity> _mainParent;
    engine::Ref<engine::Entity> _soulParticle;
    engine::Ref<engine::Entity> _positionParent;
    engine::Ref<engine::Entity> _saw;
    std::vector<engine::Ref<engine::Entity>> _mainList;
    std::vector<engine::Ref<engine::Entity>> _positionList;
    std::vector<engine::Ref<engine::Entity>> _removedPositionList;
    std::vector<engine::Ref<engine::Entity>> _removedObjectList;
    int _minCount = 0;
    int _detailCount = 0;
    bool die = false;
    engine::Ref<engine::Entity> detectedParent;
    std::vector<engine::Ref<engine::Entity>> wheels;
    engine::Ref<engine::Entity> body;
    engine::Ref<engine::Entity> effect;
    bool _dieForUi = false;
    bool mainPlayer = false;
    engine::Ref<engine::Entity> removedObjectParent;
    engine::Ref<engine::Entity> frameCollider;
    engine::Ref<engine::Entity> detCollider;
    engine::Ref<engine::Entity> criticalCanvas;

private:
    bool removecond = true;

public:
    std::string thisname;
    int killCount = 0;
    std::vector<engine::Ref<engine::Entity>> weapons;
    std::vector<int> weaponIndex;
    engine::Ref<engine::Entity> connecterSaw;
    int _damage = 20;
    int fakeMinusHealth = 0;
    engine::Ref<engine::Entity> ExpParticle;
    engine::Ref<engine::Entity> damageCanvas;
    engine::Ref<CarUIManager> _caruimanager;
    engine::Ref<engine::Entity> _healthparticle;

private:
    int maincount = 0;
    engine::Ref<engine::Entity> det;
    bool _eventDie = false;
    SlotLookup slotLookup_;

public:
    void OnStart() override;
    void Fields(engine::FieldVisitor& v) override;

    // Melee hit through the victim's zone `detectedObject` by `enemyWeapon` of the car rooted
    // at `_enemyParent`. At most one per second passes the hit gate.
    void RemoveFunction(engine::Entity* _enemyParent, engine::Entity* detectedObject, engine::Entity* enemyWeapon);
    // Projectile or beam hit: 20 details, no gate. Callers skip dead cars.
    void BulletRemove(engine::Entity* _enemyParent, engine::Entity* detectedObject);
    // Sorts the knocked-off lists by name before they are handed back in list order.
    void ListSorting();
    // The death set-up (CarDeath::SetUp); the attacker does not change it.
    void DieEvent(engine::Entity* attacker);

    engine::Routine DamageCanvasEnAndDis(int damage);
    engine::Routine DelayRemoveTrue();
    engine::Routine Delayforce();
    engine::Routine ShrinkToZero();
    // The death routine (CarDeath::HandOut).
    engine::Routine DieFunction(engine::Ref<engine::Entity> enemy, engine::Ref<engine::Entity> det);

    bool hitGateOpen() const { return removecond; }
    bool deathSetUpDone() const { return _eventDie; }
    int attachedCount() const { return static_cast<int>(_mainList.size()); }
    // The bookkeeping over this car's detail lists, for one call.
    DetailLedger Ledger();

private:
    friend class CarDeath;
    using Flight = engine::Routine (Detail::*)();

    void SetUpWeapons();
    void SetUpOffsets();
    int MeleeHitSize(const ParentCalculater& attacker) const;
    bool IsFatal(int hitSize) const;
    void Kill(engine::Entity* enemy, engine::Entity* flightTarget);
    void HitZone(engine::Entity& zone, engine::Entity* flightTarget);
    // Moves detail d from the attached lists to the knocked-off ones and sends it flying.
    void KnockOff(engine::Entity& d, engine::Entity* flightTarget);
    // Puts detail d under the knocked-off container and starts `flight` toward flightTarget.
    void Launch(engine::Entity& d, engine::Entity* flightTarget, Flight flight);
    DetectParent* Zones() const;
    void SetZonesEnabled(bool enabled) const;
    void SwitchOffCollider(engine::Entity* holder) const;
    void ResortStandings() const;
};

}  // namespace game
