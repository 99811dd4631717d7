/*
 * Dresses one UI element from the selected skin. Each refresh goes through OnChange, run by the
 * SkinManager event and once at start, which picks the sprite or the text path by uiType. Both
 * paths look up the component first and the skin second, and leave the element as it is when
 * either is absent.
 */
#include "cosmetics/Skin.h"

#include "cosmetics/SkinManager.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace game {

namespace {

const SkinData* Selected(const engine::Entity& element) {
    const SkinManager* manager = SkinManager::Instance();
    if (!manager) {
        engine::Log::Warning("Skin on '" + element.name() + "': no SkinManager in the scene");
        return nullptr;
    }
    return manager->SelectedSkin();
}

}  // namespace

// subscription_ is left at 0, so destroying the copy cannot end the original's subscription.
Skin::Skin(const Skin& other)
    : engine::Script(other), uiType(other.uiType), spriteType(other.spriteType), colorType(other.colorType) {}

void Skin::OnCreate() {
    // The handler holds a Ref, not this: a stale subscription finds nothing instead of a
    // freed script.
    engine::Ref<Skin> self(this);
    subscription_ = SkinManager::OnChange->Subscribe([self] {
        if (Skin* skin = self.get()) skin->OnChange();
    });
}

// An element created after the manager has raised its first change would have missed it, so it
// catches up here.
void Skin::OnStart() { OnChange(); }

void Skin::OnDestroy() {
    SkinManager::OnChange->Unsubscribe(subscription_);
    subscription_ = 0;
}

void Skin::OnChange() {
    if (uiType == UIType::Text) {
        ChangeTextColor();
    } else {
        ChangeSprite();
    }
}

void Skin::ChangeSprite() {
    auto* image = entity().Get<engine::UiImage>();
    if (!image) {
        engine::Log::Warning("Skin on '" + entity().name() + "': no UI image to dress");
        return;
    }
    const SkinData* skin = Selected(entity());
    if (!skin) return;
    const engine::Sprite* picture = spriteType == SpriteType::Coin ? skin->coin : skin->playButton;
    // A skin without this picture keeps the current sprite, which is still set to its native size.
    if (picture) image->sprite = picture;
    image->SetNativeSize();
}

void Skin::ChangeTextColor() {
    auto* label = entity().Get<engine::Text>();
    if (!label) {
        engine::Log::Warning("Skin on '" + entity().name() + "': no text label to colour");
        return;
    }
    const SkinData* skin = Selected(entity());
    if (skin && colorType == ColorType::PlayButton) label->color = skin->playButtonColor;
}

}  // namespace game
