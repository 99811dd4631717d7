/*
 * Creates named entities in a scene, adds their layout and drawing components, and hands back a
 * raw pointer so the caller can adjust the result further. A canvas comes first as the root, and
 * the other pieces hang under a parent, which must not be null because the scene is taken from it.
 * Labels and boxes share one placement path, and a bar is a box with a second image inside it.
 */
#include "scenes/UiFactory.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace game {

engine::Entity* UiFactory::Canvas(engine::Scene& scene, std::string name, int sortingOrder) {
    engine::Entity* root = scene.CreateEntity(std::move(name));
    root->Add<engine::RectTransform>();
    root->Add<engine::Canvas>()->sortingOrder = sortingOrder;
    return root;
}

engine::Entity* UiFactory::Panel(engine::Entity* parent, std::string name, engine::Color background) {
    engine::Entity* panel = parent->scene().CreateEntity(std::move(name), parent);
    panel->Add<engine::RectTransform>()->Stretch();
    // A clear panel gets no image at all, so a caller can add its own, as the garage does for its
    // full-screen touch catcher.
    if (background.a > 0) {
        auto* image = panel->Add<engine::UiImage>();
        image->color = background;
        image->raycastTarget = false;
    }
    return panel;
}

engine::Entity* UiFactory::Element(engine::Entity* parent, std::string name, engine::Vector2 anchor,
                                   engine::Vector2 position, engine::Vector2 size) {
    engine::Entity* e = parent->scene().CreateEntity(std::move(name), parent);
    auto* rect = e->Add<engine::RectTransform>();
    // With both anchors on one point, sizeDelta is the element's full size, whatever the parent's.
    // On a 1080x1920 parent, anchor {1, 0.225} is the point (1080, 432), and position {-300, 278}
    // moves it to (780, 710).
    rect->SetAnchors(anchor, anchor);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return e;
}

engine::Text* UiFactory::Label(engine::Entity* parent, std::string name, std::string text, int fontSize,
                               engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                               engine::Color color, engine::TextAnchor alignment) {
    auto* label = Element(parent, std::move(name), anchor, position, size)->Add<engine::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;
    return label;
}

engine::UiImage* UiFactory::Box(engine::Entity* parent, std::string name, engine::Vector2 anchor,
                                engine::Vector2 position, engine::Vector2 size, engine::Color color) {
    auto* image = Element(parent, std::move(name), anchor, position, size)->Add<engine::UiImage>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

engine::UiImage* UiFactory::FillBar(engine::Entity* parent, std::string name, engine::Vector2 anchor,
                                    engine::Vector2 position, engine::Vector2 size, engine::Color back,
                                    engine::Color fill) {
    // The name is copied here, not moved, because the next line still needs it: "Energy" gives a
    // child "EnergyFill".
    engine::UiImage* background = Box(parent, name, anchor, position, size, back);
    engine::Entity* fillEntity = parent->scene().CreateEntity(name + "Fill", &background->entity());
    fillEntity->Add<engine::RectTransform>()->Stretch();
    auto* image = fillEntity->Add<engine::UiImage>();
    image->color = fill;
    image->raycastTarget = false;
    image->type = engine::ImageType::Filled;
    image->fillMethod = engine::FillMethod::Horizontal;
    image->fillOrigin = 0;
    // The bar starts empty until the caller sets a value; 0.25 on a bar 400 wide fills 100 units.
    image->fillAmount = 0;
    return image;
}

}  // namespace game
