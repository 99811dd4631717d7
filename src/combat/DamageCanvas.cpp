/*
 * Turns the label toward the camera each frame and, unless it is a crit banner, writes the damage
 * into its text shortly after activation.
 */
#include "combat/DamageCanvas.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/ui/Text.h"

namespace game {

void DamageCanvas::Fields(engine::FieldVisitor& v) {
    v("mainCamera", mainCamera);
    v("damage", damage);
    v("crit", crit);
}

void DamageCanvas::OnActivate() {
    // Runs on every activation, so a copy that is switched on again writes its new number.
    if (!crit) StartRoutine(Delaytext());
}

void DamageCanvas::OnFrame() {
    if (engine::Entity* camera = mainCamera.get()) transform().LookAt(camera->transform().position());
}

engine::Routine DamageCanvas::Delaytext() {
    co_await engine::WaitSeconds(kTextDelay);
    engine::Entity* label = entity().child(0);
    if (auto* text = label ? label->Get<engine::Text>() : nullptr) text->text = "-" + std::to_string(damage);
}

void DamageCanvas::EnableAnimation(engine::Entity& popUp) {
    if (auto* animator = popUp.Get<engine::Animator>()) animator->SetEnabled(true);
}

}  // namespace game
