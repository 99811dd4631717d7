/*
 * Gives a car its knocked-off details back, at most one pixel of the pickup per frame, while the
 * target is within reach. OnFrame measures the distance and finds the car; HandOverPixel then
 * flies the first detail from a pixel to its slot and updates the lists through the ledger. Once
 * no pixels are left, OnFrame starts the pickup's removal.
 */
#include "combat/HealthPoint.h"

#include "combat/Detail.h"
#include "combat/ParentCalculater.h"
#include "combat/ParentOfHealthObjects.h"
#include "flow/SoundManager.h"
#include "platform/core/Scene.h"

namespace game {

using engine::Entity;

void HealthPoint::Fields(engine::FieldVisitor& v) {
    v("target", target);
    v("toTargetDist", toTargetDist);
    v("_parentCalculater", _parentCalculater);
    v("pixelParent", pixelParent);
    v("_healthMoment", _healthMoment);
    v("k", k);
}

void HealthPoint::OnFrame() {
    Entity* pixels = pixelParent.get();
    if (!pixels || pixels->childCount() == 0) {
        if (Entity* visual = entity().child(1)) visual->SetActive(false);
        StartRoutine(DelayFalse());
        return;
    }
    Entity* reach = target.get();
    if (!reach) return;
    toTargetDist = glm::distance(transform().position(), reach->transform().position());
    if (reach->Get<ParentCalculater>()) {
        // A target with a ParentCalculater of its own stands for its parent: the parent's is
        // stored, or null when there is none.
        Entity* parent = reach->parent();
        _parentCalculater = parent ? parent->Get<ParentCalculater>() : nullptr;
    }
    if (toTargetDist < kReach) {
        _healthMoment = true;
    } else {
        _healthMoment = false;
        k = 0;
    }
    HandOverPixel();
}

void HealthPoint::HandOverPixel() {
    ParentCalculater* car = _parentCalculater.get();
    Entity* pixels = pixelParent.get();
    if (!car || car->_removedObjectList.empty() || !_healthMoment || !pixels || pixels->childCount() == 0 || car->die)
        return;
    car->ListSorting();
    SoundManager::PlayAt(GameSound::HealthPickup, transform().position());
    // Grows with each pixel while contact lasts, so the third detail waits three steps and they
    // set off one after another.
    k += kDelayStep;
    DetailLedger ledger = car->Ledger();
    // Copied because HandBackFirst erases the front entries.
    engine::Ref<Entity> d = ledger.FirstKnockedOff();
    engine::Ref<Entity> s = ledger.FirstKnockedOffSlot();
    Entity* p = pixels->child(0);
    if (Entity* detail = d.get()) {
        Detail::Reattach(*detail, car->_mainParent.get());
        detail->transform().SetPosition(p->transform().position());
        if (auto* motion = detail->Get<Detail>()) StartRoutine(motion->HealthMovementV2(s, p, k), *motion);
    }
    Detail::SetMeshShown(p, false);
    ledger.HandBackFirst();
    // The pixel is hidden and detached but not destroyed here, since the flight reads its position
    // after the wait. Detaching lowers childCount, which brings up the next pixel or, after the
    // last, the removal.
    p->SetParent(nullptr, true);
}

// Started every frame while the pickup is empty; the first to finish deactivates the pickup,
// which stops the others, so the spawner's count drops once.
engine::Routine HealthPoint::DelayFalse() {
    co_await engine::WaitSeconds(kRemoveDelay);
    Entity* parent = entity().parent();
    if (auto* spawner = parent ? parent->Get<ParentOfHealthObjects>() : nullptr) --spawner->activeCount;
    entity().SetActive(false);
    engine::Destroy(&entity());
}

}  // namespace game
