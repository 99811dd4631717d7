#pragma once
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

namespace game {

// A detection zone: a trigger box over part of a car body. One second after the start it
// lists the car's details inside its box, in name order; a saw touching it hands the contact
// to its car's damage model, which knocks off details from that list. An emptied zone
// switches itself off for the rest of the match.
class DetectObject final : public engine::Script {
public:
    static constexpr float kListDelay = 1.0f;
    static constexpr float kHitEffectLifetime = 0.8f;
    // Hit effects kept for reuse, shared by every zone of the match.
    static constexpr int kPooledHitEffects = 4;

    engine::Ref<engine::Entity> _mainCar;
    std::vector<engine::Ref<engine::Entity>> sortedList;
    std::vector<engine::Ref<engine::Entity>> innerPositionsList;
    engine::Ref<engine::Entity> body;
    bool navCheck = true;

    void OnStart() override;
    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;

    // A weapon of the car rooted at `other` touched this zone.
    void Entered(engine::Entity* other, engine::Entity* enemyWeapon);
    // Lists the details inside the zone's box (done once, by delayAddList).
    void CheckColliders();
    bool isSorted() const { return sorted; }

    engine::Routine delayAddList();
    engine::Routine DelayDes(engine::Ref<engine::Entity> effect);

private:
    bool sorted = false;
};

}  // namespace game
