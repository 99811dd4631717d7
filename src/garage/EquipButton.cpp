/*
 * Shows what is fitted for one part kind and takes it off on request. Each frame CheckName derives
 * the picture and label from the saved level, and UnequipButton relies on that label to know
 * whether there is something to remove. Removal pays back the price, closes the garage's drag
 * gate, starts the part's return flight and clears the saved keys.
 */
#include "garage/EquipButton.h"

#include <string>

#include "flow/PrefsKeys.h"
#include "flow/SaturatingAdd.h"
#include "garage/PartRenderers.h"
#include "garage/UpgradeButtonEvent.h"
#include "garage/UpgradeFollowFinger.h"
#include "platform/core/Log.h"
#include "platform/services/Prefs.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

using engine::Prefs;

namespace {

// A missing garage controller counts as no part moving, so the button then stays usable.
bool PartMoving(const engine::Ref<UpgradeButtonEvent>& garage) { return garage && !garage->checkPress; }

}  // namespace

void EquipButton::OnFrame() {
    CheckName();
    if (auto* group = entity().Get<engine::CanvasGroup>()) group->alpha = PartMoving(_buttonEvent) ? kMovingAlpha : 1;
}

void EquipButton::CheckName() {
    const int level = Prefs::GetInt(_prefsName);
    engine::UiImage* image = _middleImage.get();
    engine::Text* label = _buttonText.get();
    if (level <= 0) {
        if (image) image->sprite = _addSprite;
        if (label) label->text = "Empty";
        return;
    }
    if (label) label->text = "Unequip";
    // A level beyond the pictures (an edited save) keeps the last picture shown.
    if (image && level <= static_cast<int>(realSprites.size())) image->sprite = realSprites[level - 1];
}

// Everything that can refuse is checked before the first write, so a refused press changes neither
// coins nor levels.
void EquipButton::UnequipButton() {
    engine::Text* label = _buttonText.get();
    if (!label || label->text != "Unequip") return;
    if (PartMoving(_buttonEvent)) {
        engine::Log::Info("EquipButton: " + _prefsName + " stays fitted while a part is moving");
        return;
    }
    const int level = Prefs::GetInt(_prefsName);
    engine::Entity* part = level >= 1 && level <= static_cast<int>(_elements.size()) ? _elements[level - 1].get() : nullptr;
    auto* follow = part ? part->Get<UpgradeFollowFinger>() : nullptr;
    if (!follow) {
        // An edited save: no part to send back and no price to refund, so nothing is touched.
        engine::Log::Warning("EquipButton: no part of level " + std::to_string(level) + " for " + _prefsName +
                             "; nothing unequipped");
        return;
    }
    // Changed at once rather than on the next CheckName, so a second press in the same frame fails
    // the label test and cannot refund twice.
    label->text = "Empty";
    Prefs::SetInt(keys::Coin, SaturatingAdd(Prefs::GetInt(keys::Coin), follow->price));
    // The part may be inactive, hidden or disabled after fitting, so all three are switched on
    // before its return routine starts.
    part->SetActive(true);
    PartRenderers::Set(part, true);
    follow->SetEnabled(true);
    // The gate stays closed until the removed part is back at rest (its return reopens it).
    if (UpgradeButtonEvent* garage = _buttonEvent.get()) garage->checkPress = false;
    StartRoutine(follow->MoveToEndPoint(), *part);
    if (PartRenderers::HasChildren(part)) PartRenderers::SetChild(part, 0, true);
    // From here CheckName shows the kind as empty, and CarManager hides its parts.
    Prefs::SetInt(_prefsName, 0);
    // The full price has just been paid back, so no trade-in value may remain: a leftover active
    // price would also lower what BuyButton asks for the next part.
    for (const engine::Ref<engine::Entity>& element : _elements) {
        auto* elementPart = element ? element->Get<UpgradeFollowFinger>() : nullptr;
        if (elementPart && !elementPart->_activePrice.empty()) Prefs::SetInt(elementPart->_activePrice, 0);
    }
}

}  // namespace game
