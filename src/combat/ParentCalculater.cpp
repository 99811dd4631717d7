/*
 * Applies hits to a car by moving its details from the attached list to the knocked-off one, and
 * starts its death when a hit is too big for what is left. OnStart has to run before the first
 * hit, because the lists, counts and offsets come from it. Melee hits enter through
 * RemoveFunction, which a one-second gate limits; projectile hits enter through BulletRemove,
 * which has no gate. Both lead to KnockOff for single details or to Kill for the whole car. From
 * Kill on, `_dieForUi` stops DelayRemoveTrue from reopening the gate and changes what Ledger is
 * told.
 */
#include "combat/ParentCalculater.h"

#include <algorithm>
#include <utility>

#include "combat/CarDeath.h"
#include "combat/DamageCanvas.h"
#include "combat/Detail.h"
#include "combat/DetectObject.h"
#include "combat/DetectParent.h"
#include "combat/MeleeWeapon.h"
#include "flow/GameManager.h"
#include "flow/PrefsKeys.h"
#include "flow/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/services/Prefs.h"

namespace game {

using engine::Entity;
using engine::Ref;

namespace {

bool IsMainCarsSaw(const Entity* weapon) {
    const auto* saw = weapon ? weapon->Get<MeleeWeapon>() : nullptr;
    return saw && saw->mainCarsSaw;
}

}  // namespace

void ParentCalculater::Fields(engine::FieldVisitor& v) {
    v("_mainParent", _mainParent);
    v("_soulParticle", _soulParticle);
    v("_positionParent", _positionParent);
    v("_saw", _saw);
    v("_mainList", _mainList);
    v("_positionList", _positionList);
    v("_removedPositionList", _removedPositionList);
    v("_removedObjectList", _removedObjectList);
    v("_minCount", _minCount);
    v("_detailCount", _detailCount);
    v("die", die);
    v("detectedParent", detectedParent);
    v("wheels", wheels);
    v("body", body);
    v("effect", effect);
    v("_dieForUi", _dieForUi);
    v("mainPlayer", mainPlayer);
    v("removedObjectParent", removedObjectParent);
    v("frameCollider", frameCollider);
    v("detCollider", detCollider);
    v("criticalCanvas", criticalCanvas);
    v("removecond", removecond);
    v("thisname", thisname);
    v("killCount", killCount);
    v("weapons", weapons);
    v("weaponIndex", weaponIndex);
    v("connecterSaw", connecterSaw);
    v("_damage", _damage);
    v("fakeMinusHealth", fakeMinusHealth);
    v("ExpParticle", ExpParticle);
    v("damageCanvas", damageCanvas);
    v("_caruimanager", _caruimanager);
    v("_healthparticle", _healthparticle);
    v("maincount", maincount);
    v("det", det);
    v("_eventDie", _eventDie);
}

// The later counts and reserved room are sized from the two lists, so those are filled first.
// Children are appended behind entries the lists already hold.
void ParentCalculater::OnStart() {
    if (!mainPlayer) SetUpWeapons();
    die = false;
    _dieForUi = false;
    if (Entity* details = _mainParent.get()) {
        _mainList.reserve(_mainList.size() + static_cast<size_t>(details->childCount()));
        for (engine::Transform* child : details->transform().children()) _mainList.emplace_back(&child->entity());
    }
    if (Entity* slots = _positionParent.get()) {
        _positionList.reserve(_positionList.size() + static_cast<size_t>(slots->childCount()));
        for (engine::Transform* child : slots->transform().children()) _positionList.emplace_back(&child->entity());
    }
    // The full count, taken before this car loses a detail; Ledger passes it on while the car
    // lives.
    _detailCount = attachedCount();
    // The knocked-off lists and their parent gather up to every detail during the match; room
    // for them now keeps hits from allocating.
    _removedObjectList.reserve(_mainList.size());
    _removedPositionList.reserve(_mainList.size());
    sortScratch_.reserve(_mainList.size());
    slotLookup_.Reserve(_positionList.size());
    // A death throws every detail (a flight, then a shrink each) while others still fly.
    world().routines().Reserve(3 * _mainList.size());
    if (Entity* removed = removedObjectParent.get()) {
        removed->transform().ReserveChildren(removed->childCount() + _mainList.size());
    }
    SetUpOffsets();
    if (Entity* heal = _healthparticle.get()) heal->SetActive(false);
    // The bodies a death throws its wheels with, made now and switched on then; the wheels
    // fly as roots.
    entity().scene().ReserveRoots(wheels.size());
    for (const auto& ref : wheels) {
        Entity* wheel = ref.get();
        if (wheel && !wheel->Get<engine::PhysicsBody>()) wheel->AddDisabled<engine::PhysicsBody>();
    }
    // A number lives 1 s (1.5 s for a critical hit); bullets hit every 0.3 s, saws and lasers
    // on top: seven were seen at once on one car.
    if (Entity* number = damageCanvas.get()) engine::Pool(*number, kPooledDamageNumbers);
    if (Entity* explosion = ExpParticle.get()) engine::Pool(*explosion, kPooledExplosions);
}

// The draw is over the range between the smallest and largest index left, so an index can be
// drawn twice and the largest is only drawn once it is the last. Once no index is left the
// remaining draws are skipped: a huge "Level" cannot make the set-up loop.
void ParentCalculater::SetUpWeapons() {
    for (int i = 0; i < 8; ++i) weaponIndex.push_back(i);
    const int level = engine::Prefs::GetInt(keys::Level, 0);
    const hit_rules::DrawRange draws = hit_rules::WeaponDraws(level);
    const int count = engine::Random::Range(draws.lo, draws.hi);
    if (hit_rules::ShowsConnector(level)) {
        if (Entity* connector = connecterSaw.get()) connector->SetActive(true);
    }
    for (int draw = 0; draw < count && !weaponIndex.empty(); ++draw) {
        const auto [lo, hi] = std::minmax_element(weaponIndex.begin(), weaponIndex.end());
        const int index = engine::Random::Range(*lo, *hi);
        if (index >= 0 && index < static_cast<int>(weapons.size())) {
            if (Entity* weapon = weapons[index].get()) weapon->SetActive(true);
        }
        // A repeated draw finds nothing to erase but still uses up its turn, so fewer weapons than
        // `count` may be switched on. If 3 is drawn first from 0 to 7, the range stays 0 to 7 and
        // 3 can come up again.
        auto drawn = std::find(weaponIndex.begin(), weaponIndex.end(), index);
        if (drawn != weaponIndex.end()) weaponIndex.erase(drawn);
    }
}

// Bought health is read for the player and the level for other cars; the one that does not apply
// is passed as 0. When HealthOffsets returns nothing, `fakeMinusHealth` and `_minCount` keep the
// values they had.
void ParentCalculater::SetUpOffsets() {
    const int level = mainPlayer ? 0 : engine::Prefs::GetInt(keys::Level, 0);
    const int bought = mainPlayer ? engine::Prefs::GetInt(keys::BoughtHealth, 0) : 0;
    if (const auto offsets = hit_rules::HealthOffsets(mainPlayer, level, bought)) {
        fakeMinusHealth = offsets->fakeMinusHealth;
        _minCount = offsets->minCount;
    }
}

void ParentCalculater::ListSorting() { Ledger().SortKnockedOff(sortScratch_); }

// Called on the victim; the attacker contributes just its `mainPlayer` flag. The victim's present
// `_damage` goes in too, and RemoveFunction stores the result back there, so one hit's size is an
// input to the next.
int ParentCalculater::MeleeHitSize(const ParentCalculater& attacker) const {
    const hit_rules::MeleeUpgrades saved{engine::Prefs::GetInt(keys::FrontArmor, 0),
                                         engine::Prefs::GetInt(keys::SideShield, 0),
                                         engine::Prefs::GetInt(keys::TipScene, 0), engine::Prefs::GetInt(keys::Level, 0)};
    return hit_rules::MeleeHitSize(attacker.mainPlayer, mainPlayer, _damage, saved);
}

// Works from the details still attached, so it has to be asked before the hit takes any off, as
// both callers do.
bool ParentCalculater::IsFatal(int hitSize) const { return hit_rules::IsFatal(_mainList.size(), _minCount, hitSize); }

DetailLedger ParentCalculater::Ledger() {
    // Left empty for a dead car, whose lists need no longer add up to the full set. The clamp
    // matters because a negative count cast to size_t would become a huge one.
    std::optional<size_t> everyDetail;
    if (!_dieForUi) everyDetail = static_cast<size_t>(std::max(_detailCount, 0));
    return {_mainList, _positionList, _removedObjectList, _removedPositionList, slotLookup_, everyDetail};
}

void ParentCalculater::RemoveFunction(Entity* _enemyParent, Entity* detectedObject, Entity* enemyWeapon) {
    ResortStandings();
    if (!removecond) return;
    auto* attacker = _enemyParent ? _enemyParent->Get<ParentCalculater>() : nullptr;
    // Returning here leaves the gate open and the zones on, so a hit from an entity without a
    // ParentCalculater does not block the next one.
    if (!attacker) {
        engine::Log::Error("ParentCalculater.RemoveFunction on \"" + entity().name() + "\": the attacker has no ParentCalculater");
        return;
    }
    _damage = MeleeHitSize(*attacker);
    SetZonesEnabled(false);
    removecond = false;
    engine::Log::Info("Test");

    // Tested first, so a critical hit takes details off without asking IsFatal. They come from the
    // end of `_mainList`, and `maincount` is worked out again on each pass because the list has
    // become shorter.
    if (hit_rules::IsCritical(IsMainCarsSaw(enemyWeapon), _mainList.size())) {
        if (Entity* banner = criticalCanvas.get()) banner->SetActive(true);
        StartRoutine(DamageCanvasEnAndDis(200));
        for (int n = 0; n < hit_rules::kCriticalDetails && !_mainList.empty(); ++n) {
            maincount = attachedCount() - 1;
            if (Entity* d = _mainList[maincount].get()) KnockOff(*d, detectedObject);
            else _mainList.pop_back();
        }
    } else if (IsFatal(_damage)) {
        Kill(_enemyParent, detectedObject);
    } else if (detectedObject) {
        HitZone(*detectedObject, detectedObject);
    }
    StartRoutine(DelayRemoveTrue());
    // HitZone switches the zones back on, so they are switched off again here; otherwise they
    // would be live during the second in which the gate drops hits.
    SetZonesEnabled(false);
}

void ParentCalculater::Kill(Entity* enemy, Entity* flightTarget) {
    const int attached = attachedCount();
    die = true;
    // Both flags go up before the routines start, because Ledger and DelayRemoveTrue decide by
    // `_dieForUi`.
    _dieForUi = true;
    SwitchOffCollider(_saw.get());
    StartRoutine(DieFunction(enemy, flightTarget));
    DieEvent(enemy);
    SetZonesEnabled(false);
    StartRoutine(DamageCanvasEnAndDis(attached));
}

// A normal melee hit knocks off up to _damage details listed by the zone. Details at list
// positions 0 and 1 are re-parented and counted but stay attached and do not fly.
void ParentCalculater::HitZone(Entity& zone, Entity* flightTarget) {
    auto* detect = zone.Get<DetectObject>();
    // A `_damage` below zero would wrap to a huge number in the loop's size_t cast, so small
    // values are turned away here. A zone with fewer than two listed details loses nothing and
    // shows no number.
    if (!detect || detect->sortedList.size() < 2 || _damage < 1) return;
    auto& list = detect->sortedList;
    Entity* removedParent = removedObjectParent.get();
    const DetailLedger ledger = Ledger();
    size_t removed = 0;
    // Entries are only dropped during the loop, so once the index passes the list's end no
    // later pass finds anything: stop there instead of counting up to a huge hit size.
    for (size_t index = 0; index < static_cast<size_t>(_damage) && index < list.size(); ++index) {
        Entity* x = list[index].get();
        // Looked up afresh for each entry, since KnockOff shortens `_mainList` and can shift
        // positions.
        const std::ptrdiff_t at = x ? ledger.PositionOf(*x) : -1;
        if (at < 0) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        x->SetParent(removedParent, true);
        ++removed;
        if (hit_rules::ZoneKnocksOff(at)) KnockOff(*x, flightTarget);
    }
    SetZonesEnabled(true);
    // Taken entries are still in the zone's list and are dropped here in one go. With `_damage` 20
    // and 50 entries that are all attached, the loop takes the first 20 and 30 stay for later
    // hits.
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(removed, list.size())));
    // A hit that took nothing retires the zone. Its collider is removed from the DetectParent as
    // well as switched off, because DelayRemoveTrue calls EnableAll a second later.
    if (removed == 0) {
        if (auto* collider = zone.Get<engine::BoxCollider>()) {
            Entity* parent = zone.parent();
            if (auto* zones = parent ? parent->Get<DetectParent>() : nullptr) zones->Remove(*collider);
            collider->SetEnabled(false);
        }
    }
    StartRoutine(DamageCanvasEnAndDis(static_cast<int>(removed)));
}

void ParentCalculater::BulletRemove(Entity* _enemyParent, Entity* detectedObject) {
    ResortStandings();
    if (IsFatal(hit_rules::kBulletHitSize)) {
        if (detectedObject) det = detectedObject;
        Kill(_enemyParent, det.get());
        return;
    }
    StartRoutine(DamageCanvasEnAndDis(hit_rules::kBulletHitSize));
    for (int n = 0; n < hit_rules::kBulletHitSize && !_mainList.empty(); ++n) {
        Entity* d = _mainList.back().get();
        if (!d) {
            _mainList.pop_back();
            continue;
        }
        // `det` is tested before it is set below. On the first hit that brings a zone, the first
        // detail therefore gets this car as its target, and the rest get the attacker.
        KnockOff(*d, det ? _enemyParent : &entity());
        if (detectedObject) det = detectedObject;
    }
}

void ParentCalculater::KnockOff(Entity& d, Entity* flightTarget) {
    SoundManager::Knock(d.transform().position());
    Launch(d, flightTarget, &Detail::MoveParabolically);
    Ledger().KnockOff(d);
}

// An entity without a Detail is re-parented but does not fly. The target is written before the
// flight starts, so the routine can read it from its first step.
void ParentCalculater::Launch(Entity& d, Entity* flightTarget, Flight flight) {
    d.SetParent(removedObjectParent.get(), true);
    if (auto* detail = d.Get<Detail>()) {
        detail->targetPosition = flightTarget;
        StartRoutine((detail->*flight)(), *detail);
    }
}

engine::Routine ParentCalculater::DamageCanvasEnAndDis(int damage) {
    if (damage == 200) co_await engine::WaitSeconds(0.5);
    // A Ref rather than a raw pointer holds the copy across the wait, so a copy destroyed in the
    // meantime is not touched.
    Ref<Entity> copy;
    if (Entity* original = damageCanvas.get()) {
        copy = engine::Instantiate(*original, original->transform().position(), original->transform().rotation(),
                                   original->parent());
        copy->SetActive(true);
        if (auto* number = copy->Get<DamageCanvas>()) number->damage = damage;
        DamageCanvas::EnableAnimation(*copy);
    }
    co_await engine::WaitSeconds(1);
    if (Entity* e = copy.get()) engine::Destroy(e);
    if (Entity* banner = criticalCanvas.get()) banner->SetActive(false);
}

engine::Routine ParentCalculater::DelayRemoveTrue() {
    co_await engine::WaitSeconds(1);
    if (_dieForUi) co_return;
    removecond = true;
    SetZonesEnabled(true);
}

void ParentCalculater::DieEvent(Entity*) { CarDeath::SetUp(*this); }

engine::Routine ParentCalculater::Delayforce() { return CarDeath::ThrowWheels(*this); }

engine::Routine ParentCalculater::ShrinkToZero() { return CarDeath::ShrinkToZero(*this); }

// The parameters are Refs held by value because the death outlasts the hit that passed in raw
// pointers. Here `det` is the parameter, not the field of the same name.
engine::Routine ParentCalculater::DieFunction(Ref<Entity> enemy, Ref<Entity> det) {
    return CarDeath::HandOut(*this, std::move(enemy), std::move(det));
}

DetectParent* ParentCalculater::Zones() const {
    Entity* parent = detectedParent.get();
    return parent ? parent->Get<DetectParent>() : nullptr;
}

void ParentCalculater::SetZonesEnabled(bool enabled) const {
    DetectParent* zones = Zones();
    if (!zones) return;
    if (enabled) zones->EnableAll();
    else zones->DisableAll();
}

void ParentCalculater::SwitchOffCollider(Entity* holder) const {
    if (auto* collider = holder ? holder->Get<engine::BoxCollider>() : nullptr) collider->SetEnabled(false);
}

void ParentCalculater::ResortStandings() const {
    if (GameManager* manager = GameManager::instance.get()) manager->SortKillCount(false);
}

}  // namespace game
