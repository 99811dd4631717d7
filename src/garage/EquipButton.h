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

// Per part kind: shows the installed part's picture and "Unequip", or the add picture and
// "Empty". Unequipping refunds the installed part's full price in energy, sends that part back
// to its shop slot and clears the kind's level and every active-price key of its parts.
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

    void OnFrame() override;

    void CheckName();
    void UnequipButton();

    void Fields(engine::FieldVisitor& v) override {
        v("_middleImage", _middleImage);
        v("_prefsName", _prefsName);
        v("_buttonText", _buttonText);
        v("_elements", _elements);
    }
};

}  // namespace game
