#pragma once
#include <string>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace game {

class UpgradeButtonEvent;

// Per part kind: shows the installed part's picture and "Unequip", or the add picture and
// "Empty". Unequipping refunds the installed part's full price in energy, sends that part back
// to its shop slot and clears the kind's level and every active-price key of its parts.
// While a part is moving (the garage's drag gate is closed) the button does nothing: a snap
// charges the new part at its start and saves it at its end, and an unequip in between would
// refund the old part on top of the trade-in. The button is faded meanwhile, which also lets a
// part dragged behind it show through.
class EquipButton : public engine::Script {
public:
    const engine::Sprite* _addSprite = nullptr;
    // Entry n-1 pictures level n.
    std::vector<const engine::Sprite*> realSprites;
    engine::Ref<engine::UiImage> _middleImage;
    // The kind key.
    std::string _prefsName;
    engine::Ref<engine::Text> _buttonText;
    // The kind's dragged parts, entry n-1 installs level n.
    std::vector<engine::Ref<engine::Entity>> _elements;
    // The garage controller, whose drag gate is read and closed while a removed part flies back.
    engine::Ref<UpgradeButtonEvent> _buttonEvent;

    static constexpr float kMovingAlpha = 0.3f;

    void OnFrame() override;

    void CheckName();
    void UnequipButton();

    void Fields(engine::FieldVisitor& v) override {
        v("_middleImage", _middleImage);
        v("_prefsName", _prefsName);
        v("_buttonText", _buttonText);
        v("_elements", _elements);
        v("_buttonEvent", _buttonEvent);
    }
};

}  // namespace game
