/*
 * Activates a warning pop-up and sets its animator's "Scale" bool; a null pop-up is ignored, and
 * hiding it again is left to the callers.
 */
#include "garage/WarningPopUp.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/ui/Text.h"

namespace game {

void WarningPopUp::Show(engine::Entity* popUp) {
    if (!popUp) return;
    popUp->SetActive(true);
    SetScale(popUp, true);
}

void WarningPopUp::Show(engine::Entity* popUp, std::string_view text) {
    if (!popUp) return;
    popUp->SetActive(true);
    engine::Entity* labelHolder = popUp->child(0);
    // Without a child or a text on it, the pop-up still appears, with its label unchanged.
    if (auto* label = labelHolder ? labelHolder->Get<engine::Text>() : nullptr) label->text = std::string(text);
    SetScale(popUp, true);
}

void WarningPopUp::SetScale(engine::Entity* popUp, bool scale) {
    if (auto* animator = popUp ? popUp->Get<engine::Animator>() : nullptr) animator->SetBool("Scale", scale);
}

}  // namespace game
