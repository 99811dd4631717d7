#pragma once
#include "cosmetics/ColorType.h"
#include "cosmetics/SpriteType.h"
#include "cosmetics/UIType.h"
#include "flow/GameEvent.h"
#include "platform/core/Script.h"

namespace game {

// A UI element dressed by the selected skin: a Sprite element's image shows the skin's
// picture of `spriteType` at its native size, a Text element's label takes the colour of
// `colorType`. Subscribed to SkinManager::OnChange from creation to destruction, so hidden
// elements follow too; refreshes once before its first frame, which needs the scene's
// SkinManager to exist by then.
class Skin : public engine::Script {
public:
    UIType uiType = UIType::Sprite;
    SpriteType spriteType = SpriteType::PlayButton;
    ColorType colorType = ColorType::PlayButton;

    Skin() = default;
    // A copy starts unsubscribed.
    Skin(const Skin& other);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void OnChange();
    void ChangeSprite();
    void ChangeTextColor();

    void Fields(engine::FieldVisitor& v) override {
        v("uiType", uiType);
        v("spriteType", spriteType);
        v("colorType", colorType);
    }

private:
    GameEvent::SubscriptionId subscription_ = 0;
};

}  // namespace game
