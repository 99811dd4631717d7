#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

namespace game {

// A damage number over a car ("-40"), or with `crit` a fixed banner that only faces the
// camera. The damage model activates a copy per hit and sets `damage` right after; the number
// is written 0.05 s after activation so that the value set then is the one shown. The label is
// on the first child.
class DamageCanvas : public engine::Script {
public:
    static constexpr float kTextDelay = 0.05f;

    engine::Ref<engine::Entity> mainCamera;
    int damage = 0;
    bool crit = false;

    void OnActivate() override;
    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;

    engine::Routine Delaytext();

    // Starts the pop-up's animation controller on a fresh copy.
    static void EnableAnimation(engine::Entity& popUp);
};

}  // namespace game
