#include "combat/DetectObject.h"

#include <algorithm>
#include <string>

#include "combat/Detail.h"
#include "combat/DetectParent.h"
#include "combat/ParentCalculater.h"
#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"

namespace game {

using engine::Entity;

void DetectObject::Fields(engine::FieldVisitor& v) {
    v("_mainCar", _mainCar);
    v("sortedList", sortedList);
    v("innerPositionsList", innerPositionsList);
    v("body", body);
    v("navCheck", navCheck);
    v("sorted", sorted);
}

void DetectObject::OnStart() {
    StartRoutine(delayAddList());
    GameManager* manager = GameManager::instance.get();
    if (Entity* effect = manager ? manager->_detectParticle.get() : nullptr) engine::Pool(*effect, kPooledHitEffects);
    Entity* car = _mainCar.get();
    if (!car) return;
    // The player's car keeps an extra first child, so its body is child 1.
    const bool playerCar = car->name().compare(0, 3, "Car") == 0;
    body = car->child(playerCar ? 1 : 0);
}

engine::Routine DetectObject::delayAddList() {
    co_await engine::WaitSeconds(kListDelay);
    // Every zone of the arena lists its details at this second; one zone a frame keeps the
    // countdown's frames short (the cars stand still until Play).
    co_await engine::WaitTurn();
    CheckColliders();
    sorted = true;
}

void DetectObject::CheckColliders() {
    auto* collider = entity().Get<engine::BoxCollider>();
    if (!collider) {
        engine::Log::Error("DetectObject on \"" + entity().name() +
                           "\": the collider component is missing on the same entity");
        return;
    }
    Entity* parent = entity().parent();
    auto* detectParent = parent ? parent->Get<DetectParent>() : nullptr;
    if (!detectParent) return;
    const engine::Bounds box = collider->bounds();
    // Sorted with the names beside the references, so the sort does not resolve a reference
    // per comparison (a car's zones sort hundreds of details in one frame).
    struct Named {
        const std::string* name;
        engine::Ref<Entity> ref;
    };
    std::vector<Named> list;
    for (const auto& ref : sortedList) {
        const Entity* e = ref.get();
        list.push_back({e ? &e->name() : nullptr, ref});
    }
    for (const auto& ref : detectParent->targetObjects) {
        Entity* target = ref.get();
        if (!target || !box.Contains(target->transform().position())) continue;
        if (auto* detail = target->Get<Detail>()) detail->outColliderObject = &entity();
        list.push_back({&target->name(), ref});
    }
    // Detail names are "Cube." plus a fixed-width number, so ordinal order is number order;
    // destroyed entries go last.
    std::stable_sort(list.begin(), list.end(), [](const Named& a, const Named& b) {
        if (!a.name || !b.name) return a.name != nullptr && b.name == nullptr;
        return *a.name < *b.name;
    });
    sortedList.clear();
    for (const Named& n : list) sortedList.push_back(n.ref);
}

void DetectObject::OnFrame() {
    if (!sorted || !sortedList.empty()) return;
    if (auto* collider = entity().Get<engine::BoxCollider>()) {
        Entity* parent = entity().parent();
        if (auto* detectParent = parent ? parent->Get<DetectParent>() : nullptr) detectParent->Remove(*collider);
        collider->SetEnabled(false);
    }
    entity().SetActive(false);
}

void DetectObject::Entered(Entity* other, Entity* enemyWeapon) {
    Entity* car = _mainCar.get();
    auto* victim = car ? car->Get<ParentCalculater>() : nullptr;
    if (!victim) {
        engine::Log::Error("DetectObject on \"" + entity().name() + "\": _mainCar has no ParentCalculater");
        return;
    }
    victim->RemoveFunction(other, &entity(), enemyWeapon);

    GameManager* manager = GameManager::instance.get();
    Entity* effect = manager ? manager->_detectParticle.get() : nullptr;
    Entity* holder = body.get();
    if (!effect || !holder) return;
    Entity* copy = engine::Instantiate(*effect, holder->transform().position(), effect->transform().rotation(), holder);
    // Hosted by the car: the zone may be spent (deactivated) by this very hit, which would stop
    // the removal and leave the effect on the body for good.
    victim->StartRoutine(DelayDes(copy));
}

engine::Routine DetectObject::DelayDes(engine::Ref<Entity> effect) {
    co_await engine::WaitSeconds(kHitEffectLifetime);
    if (Entity* e = effect.get()) engine::Destroy(e);
}

}  // namespace game
