/*
 * Small builders that the results and reward panels are put together from. Box and Stretched
 * create and place an entity, Paint and Write add a graphic to it, and MakeButton combines all
 * four. Each returns what it made or was given, so calls can be nested. Paint and Write add a new
 * component on every call, so they are meant to run once per entity.
 */
#include "scenes/results/ResultsWidgets.h"

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace game::results {

const engine::Color ResultsWidgets::kPanelColour{0.08f, 0.10f, 0.16f, 0.92f};
const engine::Color ResultsWidgets::kQuietButton{0.3f, 0.34f, 0.42f, 1};
const engine::Color ResultsWidgets::kTitleColour{1, 0.84f, 0.2f, 1};

engine::Entity* ResultsWidgets::Box(engine::Scene& s, engine::Entity& parent, std::string name, engine::Vector2 anchor,
                                    engine::Vector2 size, engine::Vector2 offset) {
    engine::Entity* e = s.CreateEntity(std::move(name), &parent);
    auto* rect = e->Add<engine::RectTransform>();
    // With both anchors on one point, sizeDelta is the element's full size; with anchors apart it
    // would be added to the span between them.
    rect->SetAnchors(anchor, anchor);
    rect->sizeDelta = size;
    rect->anchoredPosition = offset;
    return e;
}

engine::Entity* ResultsWidgets::Stretched(engine::Scene& s, engine::Entity& parent, std::string name) {
    engine::Entity* e = s.CreateEntity(std::move(name), &parent);
    e->Add<engine::RectTransform>()->Stretch();
    return e;
}

engine::UiImage* ResultsWidgets::Paint(engine::Entity& e, engine::Color colour, const engine::Sprite* sprite) {
    auto* image = e.Add<engine::UiImage>();
    image->color = colour;
    image->sprite = sprite;
    // A sprite keeps its proportions inside the box, while a plain colour fills it.
    if (sprite) image->preserveAspect = true;
    return image;
}

engine::Text* ResultsWidgets::Write(engine::Entity& e, std::string text, int fontSize, engine::Color colour) {
    auto* label = e.Add<engine::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = colour;
    // Labels take no taps, so these reach the button picture or panel behind the text.
    label->raycastTarget = false;
    return label;
}

engine::Button* ResultsWidgets::MakeButton(engine::Scene& s, engine::Entity& parent, std::string name,
                                           std::string label, engine::Vector2 anchor, engine::Vector2 size,
                                           std::function<void()> onClick) {
    engine::Entity* e = Box(s, parent, std::move(name), anchor, size);
    auto* image = Paint(*e, {0.15f, 0.65f, 0.25f, 1}, engine::SpriteLibrary::Get("Panel"));
    image->type = engine::ImageType::Sliced;
    // Undoes what Paint sets for sprites: the sliced panel has to stretch to the button's own
    // size.
    image->preserveAspect = false;
    Write(*Stretched(s, *e, "Label"), std::move(label), 64);
    auto* button = e->Add<engine::Button>();
    button->onClick = std::move(onClick);
    return button;
}

engine::Entity* ResultsWidgets::Inactive(engine::Entity* e) {
    e->SetActive(false);
    return e;
}

engine::Button* ResultsWidgets::Tinted(engine::Button* button, engine::Color colour) {
    if (auto* image = button->entity().Get<engine::UiImage>()) image->color = colour;
    return button;
}

}  // namespace game::results
