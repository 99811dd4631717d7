#include "combat/ParentOfHealthObjects.h"

#include "platform/core/Entity.h"
#include "platform/core/Random.h"

namespace game {

void ParentOfHealthObjects::Fields(engine::FieldVisitor& v) { v("activeCount", activeCount); }

void ParentOfHealthObjects::OnFrame() {
    int active = 0;
    for (engine::Transform* child : transform().children()) {
        if (child->entity().activeSelf()) ++active;
    }
    if (active < kMaxInPlay && activeCount <= kMaxInPlay - 1) StartRoutine(DelayActive());
}

// Pickups destroy themselves when emptied; when none is left the activation has nothing to
// switch on and is skipped.
engine::Routine ParentOfHealthObjects::DelayActive() {
    ++activeCount;
    co_await engine::WaitSeconds(kActivationDelay);
    const int children = entity().childCount();
    if (children == 0) co_return;
    if (engine::Entity* pickup = entity().child(engine::Random::Range(0, children))) pickup->SetActive(true);
}

}  // namespace game
