#include "combat/ParentCalculater.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "combat/DamageCanvas.h"
#include "combat/Detail.h"
#include "combat/DetectObject.h"
#include "combat/DetectParent.h"
#include "combat/MeleeWeapon.h"
#include "flow/GameManager.h"
#include "flow/PrefsKeys.h"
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
#include "platform/render/MeshRenderer.h"
#include "platform/services/Prefs.h"

namespace game {

using engine::Entity;
using engine::Ref;

namespace {

constexpr float kExplosionLifetime = 3.0f;

// Offsets are derived from saved counts that can be anything; the arithmetic must not overflow.
int LinearOffset(int64_t base, int64_t perStep, int steps) { return SaturatingCast(base + perStep * steps); }

void SetMeshVisible(Entity* e, bool visible) {
    if (auto* renderer = e ? e->Get<engine::MeshRenderer>() : nullptr) renderer->SetEnabled(visible);
}

bool IsMainCarsSaw(const Entity* weapon) {
    const auto* saw = weapon ? weapon->Get<MeleeWeapon>() : nullptr;
    return saw && saw->mainCarsSaw;
}

// Compares handles, not targets: no lookup per entry in lists of ~700.
std::vector<Ref<Entity>>::iterator FindAttached(std::vector<Ref<Entity>>& list, const Entity& e) {
    auto it = std::find_if(list.rbegin(), list.rend(), [&e](const Ref<Entity>& r) { return r.handle() == e.handle(); });
    return it == list.rend() ? list.end() : std::next(it).base();
}

// The bot movement script belongs to the movement code; it is found by class name so the damage
// model does not depend on it.
void DisableScriptNamed(Entity& e, std::string_view typeName) {
    for (const auto& component : e.components()) {
        if (component->TypeName() == typeName) component->SetEnabled(false);
    }
}

template <class T>
bool DisableComponent(Entity& e) {
    auto* component = e.Get<T>();
    if (component) component->SetEnabled(false);
    return component != nullptr;
}

bool NameLess(const Ref<Entity>& a, const Ref<Entity>& b) {
    const Entity* ea = a.get();
    const Entity* eb = b.get();
    if (!ea || !eb) return ea && !eb;
    return ea->name() < eb->name();
}

// Stable, and free of the sort's scratch allocation when the list is already in order (the
// common case: pickups re-sort every frame while handing details over).
void SortByName(std::vector<Ref<Entity>>& list) {
    if (!std::is_sorted(list.begin(), list.end(), NameLess)) std::stable_sort(list.begin(), list.end(), NameLess);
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

void ParentCalculater::OnStart() {
    if (!mainPlayer) SetUpWeapons();
    die = false;
    _dieForUi = false;
    if (Entity* details = _mainParent.get()) {
        for (engine::Transform* child : details->transform().children()) _mainList.emplace_back(&child->entity());
    }
    if (Entity* slots = _positionParent.get()) {
        for (engine::Transform* child : slots->transform().children()) _positionList.emplace_back(&child->entity());
    }
    _detailCount = attachedCount();
    // The knocked-off lists and their parent gather up to every detail during the match; room
    // for them now keeps hits from allocating.
    _removedObjectList.reserve(_mainList.size());
    _removedPositionList.reserve(_mainList.size());
    slotLookup_.Reserve(_positionList.size());
    // A death throws every detail (a flight, then a shrink each) while others still fly.
    world().routines().Reserve(3 * _mainList.size());
    if (Entity* removed = removedObjectParent.get()) {
        removed->transform().ReserveChildren(removed->childCount() + _mainList.size());
    }
    SetUpOffsets();
    if (Entity* heal = _healthparticle.get()) heal->SetActive(false);
    // The bodies a death throws its wheels with, made now and switched on then.
    for (const auto& ref : wheels) {
        Entity* wheel = ref.get();
        if (wheel && !wheel->Get<engine::PhysicsBody>()) wheel->Add<engine::PhysicsBody>()->SetEnabled(false);
    }
    // A number lives 1 s (1.5 s for a critical hit) and bullets hit every 0.3 s.
    if (Entity* number = damageCanvas.get()) engine::Pool(*number, kPooledDamageNumbers);
    if (Entity* explosion = ExpParticle.get()) engine::Pool(*explosion, 1);
}

// The draw is over the range between the smallest and largest index left, so an index can be
// drawn twice and the largest is only drawn once it is the last. Once no index is left the
// remaining draws are skipped: a huge "Level" cannot make the set-up loop.
void ParentCalculater::SetUpWeapons() {
    for (int i = 0; i < 8; ++i) weaponIndex.push_back(i);
    const int level = engine::Prefs::GetInt(keys::Level, 0);
    const int count = engine::Random::Range(1, level);
    if (level >= 3) {
        if (Entity* connector = connecterSaw.get()) connector->SetActive(true);
    }
    for (int draw = 0; draw < count && !weaponIndex.empty(); ++draw) {
        const auto [lo, hi] = std::minmax_element(weaponIndex.begin(), weaponIndex.end());
        const int index = engine::Random::Range(*lo, *hi);
        if (index >= 0 && index < static_cast<int>(weapons.size())) {
            if (Entity* weapon = weapons[index].get()) weapon->SetActive(true);
        }
        auto drawn = std::find(weaponIndex.begin(), weaponIndex.end(), index);
        if (drawn != weaponIndex.end()) weaponIndex.erase(drawn);
    }
}

void ParentCalculater::SetUpOffsets() {
    if (!mainPlayer) {
        const int level = engine::Prefs::GetInt(keys::Level, 0);
        fakeMinusHealth = LinearOffset(200, -20, level);
        _minCount = LinearOffset(350, -20, level);
        return;
    }
    const int bought = engine::Prefs::GetInt(keys::BoughtHealth, 0);
    if (bought > 7) return;
    fakeMinusHealth = LinearOffset(350, -50, bought);
    _minCount = LinearOffset(450, -50, bought);
}

void ParentCalculater::ListSorting() {
    if (_removedObjectList.size() >= 3) SortByName(_removedObjectList);
    SortByName(_removedPositionList);
}

int ParentCalculater::MeleeHitSize(const ParentCalculater& attacker) const {
    if (attacker.mainPlayer) {
        const int front = engine::Prefs::GetInt(keys::FrontArmor, 0);
        return front >= 1 ? LinearOffset(60, 5, front) : _damage;
    }
    if (!mainPlayer) return 40;
    if (engine::Prefs::GetInt(keys::TipScene, 0) == 0) return 5;
    return LinearOffset(40, -10, engine::Prefs::GetInt(keys::SideShield, 0));
}

bool ParentCalculater::IsFatal(int hitSize) const {
    return static_cast<int64_t>(_mainList.size()) <= static_cast<int64_t>(_minCount) + hitSize;
}

void ParentCalculater::RemoveFunction(Entity* _enemyParent, Entity* detectedObject, Entity* enemyWeapon) {
    ResortStandings();
    if (!removecond) return;
    auto* attacker = _enemyParent ? _enemyParent->Get<ParentCalculater>() : nullptr;
    if (!attacker) {
        engine::Log::Error("ParentCalculater.RemoveFunction on \"" + entity().name() + "\": the attacker has no ParentCalculater");
        return;
    }
    _damage = MeleeHitSize(*attacker);
    SetZonesEnabled(false);
    removecond = false;
    engine::Log::Info("Test");

    if (IsMainCarsSaw(enemyWeapon) && _mainList.size() > kCriticalThreshold) {
        if (Entity* banner = criticalCanvas.get()) banner->SetActive(true);
        StartRoutine(DamageCanvasEnAndDis(200));
        for (int n = 0; n < kCriticalDetails && !_mainList.empty(); ++n) {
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
    SetZonesEnabled(false);
}

void ParentCalculater::Kill(Entity* enemy, Entity* flightTarget) {
    const int attached = attachedCount();
    die = true;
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
    if (!detect || detect->sortedList.size() < 2 || _damage < 1) return;
    auto& list = detect->sortedList;
    Entity* removedParent = removedObjectParent.get();
    size_t removed = 0;
    // Entries are only dropped during the loop, so once the index passes the list's end no
    // later pass finds anything: stop there instead of counting up to a huge hit size.
    for (size_t index = 0; index < static_cast<size_t>(_damage) && index < list.size(); ++index) {
        Entity* x = list[index].get();
        auto at = x ? FindAttached(_mainList, *x) : _mainList.end();
        if (at == _mainList.end()) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        const auto i = at - _mainList.begin();
        x->SetParent(removedParent, true);
        ++removed;
        if (i >= 2) KnockOff(*x, flightTarget);
    }
    SetZonesEnabled(true);
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(removed, list.size())));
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
    if (IsFatal(kBulletDamage)) {
        die = true;
        _dieForUi = true;
        if (detectedObject) det = detectedObject;
        const int attached = attachedCount();
        SwitchOffCollider(_saw.get());
        StartRoutine(DieFunction(_enemyParent, det));
        DieEvent(_enemyParent);
        SetZonesEnabled(false);
        StartRoutine(DamageCanvasEnAndDis(attached));
        return;
    }
    StartRoutine(DamageCanvasEnAndDis(kBulletDamage));
    for (int n = 0; n < kBulletDamage && !_mainList.empty(); ++n) {
        Entity* d = _mainList.back().get();
        if (!d) {
            _mainList.pop_back();
            continue;
        }
        KnockOff(*d, det ? _enemyParent : &entity());
        if (detectedObject) det = detectedObject;
    }
}

int ParentCalculater::SlotIndexOf(const Entity& detail) {
    constexpr size_t kNumberAt = 5;
    const std::string_view name = detail.name();
    const std::string_view number = name.size() > kNumberAt ? name.substr(kNumberAt, 3) : std::string_view{};
    return slotLookup_.Find(_positionList, number);
}

// A detail without a slot still gets an (empty) slot entry, so the knocked-off lists stay
// paired by index.
void ParentCalculater::KnockOff(Entity& d, Entity* flightTarget) {
    SoundManager::Knock(d.transform().position());
    d.SetParent(removedObjectParent.get(), true);
    if (auto* detail = d.Get<Detail>()) {
        detail->targetPosition = flightTarget;
        StartRoutine(detail->MoveParabolically(), *detail);
    }
    const int slot = SlotIndexOf(d);
    _removedObjectList.emplace_back(&d);
    _removedPositionList.push_back(slot >= 0 ? _positionList[slot] : Ref<Entity>());
    auto at = FindAttached(_mainList, d);
    if (at != _mainList.end()) _mainList.erase(at);
    if (slot >= 0) {
        _positionList.erase(_positionList.begin() + slot);
        slotLookup_.Erased(static_cast<size_t>(slot));
    }
}

engine::Routine ParentCalculater::DamageCanvasEnAndDis(int damage) {
    if (damage == 200) co_await engine::WaitSeconds(0.5);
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

void ParentCalculater::DieEvent(Entity*) {
    SwitchOffCollider(frameCollider.get());
    SwitchOffCollider(detCollider.get());
    Entity* moving = body.get();
    if (!mainPlayer) {
        if (auto* physics = moving ? moving->Get<engine::PhysicsBody>() : nullptr) engine::Destroy(physics);
    } else if (!_eventDie) {
        StopDriving();
        _eventDie = true;
    }
    StartRoutine(Delayforce());
    StartRoutine(ShrinkToZero());
}

void ParentCalculater::StopDriving() {
    Entity* moving = body.get();
    if (moving && !DisableComponent<engine::CarBody>(*moving)) {
        DisableScriptNamed(*moving, "BothMoving");
        DisableComponent<engine::NavAgent>(*moving);
    }
    if (Entity* effects = effect.get()) DisableComponent<engine::CarEffects>(*effects);
    for (const auto& ref : wheels) {
        Entity* wheel = ref.get();
        if (!wheel) continue;
        if (DisableComponent<engine::CarWheel>(*wheel)) {
            if (Entity* first = wheel->child(0)) first->SetActive(false);
        }
        if (moving) wheel->SetParent(moving, true);
    }
    std::vector<engine::BoxCollider*> colliders;
    entity().GetAllInChildren(colliders, false);
    for (engine::BoxCollider* collider : colliders) collider->SetEnabled(false);
    if (auto* physics = moving ? moving->Get<engine::PhysicsBody>() : nullptr) engine::Destroy(physics);
}

engine::Routine ParentCalculater::Delayforce() {
    Entity* explosion = ExpParticle.get();
    Entity* moving = body.get();
    if (moving) SoundManager::PlayAt(GameSound::CarDeath, moving->transform().position());
    if (explosion && moving) {
        Entity* blast = engine::Instantiate(*explosion, moving->transform().position(), engine::Quaternion(1, 0, 0, 0));
        engine::Destroy(blast, kExplosionLifetime);
    }
    co_await engine::WaitSeconds(0.1);
    for (const auto& ref : wheels) {
        Entity* wheel = ref.get();
        if (!wheel) continue;
        wheel->SetParent(nullptr, true);
        wheel->transform().SetRotation(engine::math::AngleAxis(engine::Random::Range(-20.0f, 20.0f), engine::math::kForward));
        auto* physics = wheel->Get<engine::PhysicsBody>();
        if (!physics) physics = wheel->Add<engine::PhysicsBody>();
        physics->SetEnabled(true);
        physics->AddForce(wheel->transform().up() * 600.0f, engine::ForceMode::Acceleration);
    }
    co_await engine::WaitSeconds(4);
    for (const auto& ref : wheels) {
        if (Entity* wheel = ref.get()) wheel->SetActive(false);
    }
}

// The player's body is scaled from its parent's (the car root's) scale and the root is zeroed
// at the end; a computer-driven car's body scales from and to its own.
engine::Routine ParentCalculater::ShrinkToZero() {
    co_await engine::WaitSeconds(1.5);
    constexpr float kShrinkSeconds = 1.5f;
    Entity* moving = body.get();
    if (!moving) co_return;
    Entity* scaleSource = mainPlayer ? moving->parent() : moving;
    if (!scaleSource) co_return;
    const engine::Vector3 s0 = scaleSource->transform().localScale();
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
        target->transform().SetLocalScale(s0 * (1 - std::clamp(e / kShrinkSeconds, 0.0f, 1.0f)));
        co_await engine::NextFrame();
    }
}

// Loop bounds are clamped to the lists: offsets that let a car die with fewer details than the
// killer has lost, or fewer than the hand-back limit, throw what there is and hand back from
// index 0.
engine::Routine ParentCalculater::DieFunction(Ref<Entity> enemy, Ref<Entity> det) {
    const size_t n0 = _mainList.size();
    Entity* enemyRoot = enemy.get();
    Ref<ParentCalculater> killer = enemyRoot ? enemyRoot->Get<ParentCalculater>() : nullptr;
    if (ParentCalculater* k = killer.get()) k->killCount = SaturatingAdd(k->killCount, 1);
    else engine::Log::Warning("ParentCalculater.DieFunction on \"" + entity().name() + "\": no killer to hand details back to");
    if (!die) co_return;
    if (Entity* soul = _soulParticle.get()) soul->SetActive(true);
    if (GameManager* manager = GameManager::instance.get()) ++manager->_playersDieCount;

    const size_t lost = killer ? killer->_removedObjectList.size() : 0;
    float k = 0;
    if (lost < kHandBackLimit) {
        const size_t split = n0 > lost ? n0 - lost : 0;
        for (size_t i = 0; i < split; ++i) ThrowDetail(i, det.get());
        for (size_t i = split; i < n0; ++i) {
            ParentCalculater* receiver = killer.get();
            if (!receiver || receiver->_removedObjectList.empty() || i >= _mainList.size()) continue;
            k += 0.01f;
            Entity* target = det ? det.get() : enemy.get();
            FlyAway(i, target);
            HandBack(*receiver, i, k);
            co_await engine::NextFrame();
        }
    } else {
        killer->ListSorting();
        const size_t split = n0 > kHandBackLimit ? n0 - kHandBackLimit : 0;
        for (size_t i = 0; i < split; ++i) ThrowDetail(i, det.get());
        for (size_t i = split; i < n0; ++i) {
            if (i >= _mainList.size()) break;
            k += 0.01f;
            FlyAway(i, det.get());
            ParentCalculater* receiver = killer.get();
            if (receiver && !receiver->_removedObjectList.empty()) HandBack(*receiver, i, k);
            co_await engine::NextFrame();
        }
    }
    die = false;
}

void ParentCalculater::ThrowDetail(size_t i, Entity* flightTarget) {
    if (i >= _mainList.size()) return;
    Entity* d = _mainList[i].get();
    if (d) {
        d->SetParent(removedObjectParent.get(), true);
        if (auto* detail = d->Get<Detail>()) {
            detail->targetPosition = flightTarget;
            StartRoutine(detail->MoveParabolically(), *detail);
        }
    }
    _removedPositionList.push_back(i < _positionList.size() ? _positionList[i] : Ref<Entity>());
    _removedObjectList.push_back(_mainList[i]);
}

// The per-frame part of a death: the dead car's detail arcs away and stays where it lands.
void ParentCalculater::FlyAway(size_t i, Entity* flightTarget) {
    Entity* d = _mainList[i].get();
    if (!d) return;
    d->SetParent(removedObjectParent.get(), true);
    if (auto* detail = d->Get<Detail>()) {
        detail->targetPosition = flightTarget;
        StartRoutine(detail->DeathParabolic(), *detail);
    }
}

// The killer's first knocked-off detail takes the place of dead detail i and flies home.
void ParentCalculater::HandBack(ParentCalculater& killer, size_t i, float k) {
    Ref<Entity> d = killer._removedObjectList.front();
    Ref<Entity> s = killer._removedPositionList.empty() ? Ref<Entity>() : killer._removedPositionList.front();
    Entity* shown = _mainList[i].get();
    if (Entity* returning = d.get()) {
        returning->SetParent(killer._mainParent.get(), true);
        Detail::RestoreBuiltScale(*returning);
        returning->transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
        SetMeshVisible(returning, true);
        if (auto* detail = returning->Get<Detail>()) StartRoutine(detail->HealthMovement(s, shown, k), *detail);
    }
    SetMeshVisible(shown, false);
    if (Entity* heal = killer._healthparticle.get()) heal->SetActive(true);
    killer._mainList.push_back(d);
    killer._positionList.push_back(s);
    killer._removedObjectList.erase(killer._removedObjectList.begin());
    if (!killer._removedPositionList.empty()) killer._removedPositionList.erase(killer._removedPositionList.begin());
    _removedPositionList.push_back(i < _positionList.size() ? _positionList[i] : Ref<Entity>());
    _removedObjectList.push_back(_mainList[i]);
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
