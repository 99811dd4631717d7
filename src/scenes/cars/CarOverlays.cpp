/*
 * Builds three small canvases that hang in the world above a car, each as a child of the entity
 * passed in. All of them start from one helper that sizes and scales the canvas. Two add a centred
 * label and a DamageCanvas, while the health bar assembles a slider, a number and a hidden cue,
 * then hands those parts to a CarUIManager.
 */
#include "scenes/cars/CarOverlays.h"

#include <string>

#include "combat/CarUIManager.h"
#include "combat/DamageCanvas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game::cars {

using engine::Entity;
using engine::Vector2;
using engine::Vector3;

namespace {

// One canvas unit is a hundredth of a world unit.
constexpr float kCanvasScale = 0.01f;

// Sizes are in canvas units and positions in the parent's units: the health bar's 220 by 70
// becomes 2.2 by 0.7 world units under an unscaled parent.
Entity* WorldCanvas(engine::Scene& scene, Entity& parent, std::string name, Vector3 position, Vector2 size) {
    Entity* e = scene.CreateEntity(std::move(name), &parent);
    e->transform().SetLocalPosition(position);
    e->transform().SetLocalScale(Vector3(kCanvasScale));
    e->Add<engine::Canvas>()->renderMode = engine::CanvasRenderMode::WorldSpace;
    e->Add<engine::RectTransform>()->sizeDelta = size;
    return e;
}

engine::RectTransform* Stretched(Entity& e) {
    auto* rect = e.Add<engine::RectTransform>();
    rect->Stretch();
    return rect;
}

engine::Text* Label(engine::Scene& scene, Entity& parent, std::string text, int fontSize, engine::Color colour) {
    Entity* e = scene.CreateEntity("Text", &parent);
    Stretched(*e);
    auto* label = e->Add<engine::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = colour;
    return label;
}

}  // namespace

CarUIManager* CarOverlays::BuildHealthBar(engine::Scene& scene, Entity& parent) {
    Entity* bar = WorldCanvas(scene, parent, "HealthBar", {0, 2.0f, 0}, {220, 70});
    Entity* back = scene.CreateEntity("Back", bar);
    auto* backRect = back->Add<engine::RectTransform>();
    // The anchors are fractions of the bar and the zero sizeDelta adds nothing, so the back fills
    // the lower 45 per cent, 31.5 of the 70 units, and stays clear of the number, which starts at
    // half height.
    backRect->SetAnchors({0, 0}, {1, 0.45f});
    backRect->sizeDelta = {0, 0};
    back->Add<engine::UiImage>()->color = {0, 0, 0, 0.6f};
    auto* slider = back->Add<engine::Slider>();
    slider->value = 1;
    // The fill is a child of the back, so its full stretch is measured against that strip and not
    // against the whole bar.
    Entity* fill = scene.CreateEntity("Fill", back);
    auto* fillRect = Stretched(*fill);
    auto* fillImage = fill->Add<engine::UiImage>();
    fillImage->color = {0, 1, 0, 1};
    slider->fillRect = fillRect;
    Entity* number = scene.CreateEntity("Health", bar);
    auto* numberRect = number->Add<engine::RectTransform>();
    numberRect->SetAnchors({0, 0.5f}, {1, 1});
    numberRect->sizeDelta = {0, 0};
    auto* text = number->Add<engine::Text>();
    text->fontSize = 36;
    text->alignment = engine::TextAnchor::MiddleCenter;

    // The colour-blind cue: the car's letter in a dark square left of the bar.
    Entity* cue = scene.CreateEntity("Cue", bar);
    auto* cueRect = cue->Add<engine::RectTransform>();
    // Both anchors lie on the left edge, so the width comes from sizeDelta alone, while the height
    // follows the bar: 70 by 70 units.
    cueRect->SetAnchors({0, 0}, {0, 1});
    cueRect->sizeDelta = {70, 0};
    cueRect->anchoredPosition = {-40, 0};
    cue->Add<engine::UiImage>()->color = {0, 0, 0, 0.75f};
    engine::Text* letter = Label(scene, *cue, "", 56, {1, 1, 1, 1});
    cue->SetActive(false);

    auto* ui = bar->Add<CarUIManager>();
    ui->_cue = cue;
    ui->_cueText = letter;
    ui->_healthText = text;
    ui->_filledImage = fillImage;
    ui->_slider = slider;
    ui->lookCond = true;
    return ui;
}

Entity* CarOverlays::BuildDamagePopUp(engine::Scene& scene, Entity& parent) {
    Entity* popUp = WorldCanvas(scene, parent, "DamagePopUp", {0, 2.6f, 0}, {200, 80});
    Label(scene, *popUp, "", 60, {1, 0.25f, 0.2f, 1});
    popUp->Add<DamageCanvas>();
    popUp->SetActive(false);
    return popUp;
}

Entity* CarOverlays::BuildCriticalBanner(engine::Scene& scene, Entity& parent) {
    Entity* banner = WorldCanvas(scene, parent, "CriticalBanner", {0, 3.1f, 0}, {320, 80});
    Label(scene, *banner, "CRITICAL!", 64, {1, 0.85f, 0.1f, 1});
    // The crit flag is what sets this banner's DamageCanvas apart from the pop-up's.
    banner->Add<DamageCanvas>()->crit = true;
    banner->SetActive(false);
    return banner;
}

}  // namespace game::cars
