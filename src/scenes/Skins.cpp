#include "scenes/Skins.h"

#include "cosmetics/Skin.h"
#include "cosmetics/SkinManager.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiImage.h"

namespace game {

std::vector<SkinData> Skins::Authored() {
    using engine::SpriteLibrary;
    // Every skin shows coins as the coin: the lightning is the garage's energy, and a coin
    // drawn as anything else reads as another currency.
    return {
        {"Classic", SpriteLibrary::Get("ArrowRight"), SpriteLibrary::Get("ArrowLeft"), SpriteLibrary::Get("Coin"),
         {1.0f, 0.82f, 0.1f, 1}},
        {"Volt", SpriteLibrary::Get("Gear"), SpriteLibrary::Get("ArrowLeft"), SpriteLibrary::Get("Coin"),
         {0.35f, 0.85f, 1.0f, 1}},
        {"Treasure", SpriteLibrary::Get("Key"), SpriteLibrary::Get("ArrowLeft"), SpriteLibrary::Get("Coin"),
         {1.0f, 0.45f, 0.3f, 1}},
    };
}

SkinManager& Skins::Manager(engine::Scene& scene) {
    if (engine::Entity* existing = scene.Find(kManagerName)) {
        if (auto* manager = existing->Get<SkinManager>()) return *manager;
    }
    // Built inactive so that its creation, which selects skin 0, already sees the skins.
    engine::Entity* entity = scene.CreateEntity(kManagerName);
    entity->SetActive(false);
    auto* manager = entity->Add<SkinManager>();
    manager->skins = Authored();
    entity->SetActive(true);
    return *manager;
}

Skin& Skins::AttachSprite(engine::Entity& element, SpriteType picture) {
    Manager(element.scene());
    if (auto* image = element.Get<engine::UiImage>()) image->color = {1, 1, 1, 1};
    auto* skin = element.Add<Skin>();
    skin->uiType = UIType::Sprite;
    skin->spriteType = picture;
    return *skin;
}

Skin& Skins::AttachTextColor(engine::Entity& element, ColorType colour) {
    Manager(element.scene());
    auto* skin = element.Add<Skin>();
    skin->uiType = UIType::Text;
    skin->colorType = colour;
    return *skin;
}

}  // namespace game
