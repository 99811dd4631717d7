/*
 * Builds the on-screen driving controls under one canvas and connects them to the player's car.
 * The wheel, the joystick and the gear button come first, because the layout, the steering marker
 * and the car input made after them all take pointers to these. The helpers leave those controls
 * at position zero, since ControlLayout is what places them. Stick, gear button and car controller
 * are shared by two components: the marker's script and the car input, which takes the marker as
 * its target.
 */
#include "scenes/controls/PlayerControls.h"

#include "cosmetics/ButtonEvent.h"
#include "cosmetics/CameraFollow.h"
#include "movement/ControlLayout.h"
#include "movement/JoyStickMovement.h"
#include "movement/JoystickControl.h"
#include "movement/MovraStandardInput.h"
#include "movement/SteeringWheel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace game {

using engine::Entity;
using engine::Vector2;

namespace {

// Canvas units of the 1080 x 1920 portrait reference. ControlLayout places and sizes the
// wheel, the gear button and the stick from the player's settings.
constexpr Vector2 kKnobSize{90, 90};
constexpr int kGearLetterSize = 60;

}  // namespace

// One anchor point serves as both minimum and maximum, so the element keeps a fixed `size`
// whatever the parent's, and `position` is an offset from that point of the parent. A null
// `sprite` leaves the image without a sprite.
Entity* PlayerControls::AddElement(engine::Scene& scene, Entity& parent, const char* name, Vector2 anchor,
                                   Vector2 position, Vector2 size, const char* sprite) {
    Entity* e = scene.CreateEntity(name, &parent);
    auto* rect = e->Add<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    auto* image = e->Add<engine::UiImage>();
    image->sprite = sprite ? engine::SpriteLibrary::Get(sprite) : nullptr;
    return e;
}

// The wheel's graphic is its own (turned by wheelAngle); the knob on its rim is circle2.
SteeringWheel* PlayerControls::BuildWheel(engine::Scene& scene, Entity& canvas) {
    Entity* wheelEntity = AddElement(scene, canvas, "SteeringWheel", {0, 0}, {0, 0}, ControlLayout::kWheelSize, "SteeringWheel");
    // Anchored to the middle of the wheel's top edge and lowered by its own height of 90, so it
    // stays inside the rim. As a child of the wheel it goes round when the wheel turns.
    Entity* knob = AddElement(scene, *wheelEntity, "WheelKnob", {0.5f, 1}, {0, -kKnobSize.y}, kKnobSize, "Circle");
    // The knob must not catch the finger, or a drag begun on it would miss the wheel underneath.
    knob->Get<engine::UiImage>()->raycastTarget = false;
    auto* wheel = wheelEntity->Add<SteeringWheel>();
    wheel->circle2 = knob;
    return wheel;
}

// A transparent area over the lower right; its base and knob images are drawn by its control.
engine::Joystick* PlayerControls::BuildJoystick(engine::Scene& scene, Entity& canvas) {
    Entity* area = scene.CreateEntity("JoystickArea", &canvas);
    auto* rect = area->Add<engine::RectTransform>();
    // The right half of the canvas and its lowest 45%: 540 x 864 units on the 1080 x 1920
    // reference. With a zero sizeDelta the area is exactly this anchor rectangle, so it follows
    // the canvas size.
    rect->SetAnchors({0.5f, 0}, {1, 0.45f});
    rect->sizeDelta = {0, 0};
    // Alpha 0 keeps the area invisible, while the image still gives touches something to hit.
    area->Add<engine::UiImage>()->color = engine::Color{1, 1, 1, 0};
    auto* stick = area->Add<engine::Joystick>();
    stick->kind = engine::JoystickKind::Dynamic;
    Entity* base = AddElement(scene, *area, "JoystickBase", {0, 0}, {0, 0}, ControlLayout::kStickBaseSize, "JoystickBase");
    Entity* knob = AddElement(scene, *area, "JoystickKnob", {0, 0}, {0, 0}, ControlLayout::kStickKnobSize, "JoystickKnob");
    // Both images lie over the area, so they let touches through and the drag stays with the
    // joystick.
    for (Entity* image : {base, knob}) image->Get<engine::UiImage>()->raycastTarget = false;
    auto* control = area->Add<JoystickControl>();
    control->joystick = stick;
    // Build reads these two pointers back to give the same images to ControlLayout, so they have
    // to be set before this helper returns.
    control->baseImage = base->Get<engine::RectTransform>();
    control->knobImage = knob->Get<engine::RectTransform>();
    return stick;
}

ButtonEvent* PlayerControls::BuildGearButton(engine::Scene& scene, Entity& canvas) {
    Entity* e = AddElement(scene, canvas, "GearButton", {0, 0}, {0, 0}, ControlLayout::kGearSize, "Gear");
    auto* gear = e->Add<ButtonEvent>();
    // The gear's letter in its hub: which way the car drives.
    Entity* letter = scene.CreateEntity("GearText", e);
    letter->Add<engine::RectTransform>()->Stretch();
    auto* text = letter->Add<engine::Text>();
    text->fontSize = kGearLetterSize;
    text->alignment = engine::TextAnchor::MiddleCenter;
    // The letter is stretched over the whole button and would otherwise take the tap meant for it.
    text->raycastTarget = false;
    gear->gearText = text;
    auto* button = e->Add<engine::Button>();
    // The callback keeps a Ref and checks it at each click, so a click after the gear component is
    // gone does nothing.
    engine::Ref<ButtonEvent> gearRef = gear;
    button->onClick = [gearRef] {
        if (ButtonEvent* g = gearRef.get()) g->GearChange();
    };
    return gear;
}

PlayerControls::Parts PlayerControls::Build(engine::Scene& scene, Entity& carRoot, Entity& body,
                                            engine::CarController& car, Entity* camera) {
    Parts parts;
    parts.canvas = scene.CreateEntity("ControlsCanvas");
    parts.canvas->Add<engine::RectTransform>();
    parts.canvas->Add<engine::Canvas>()->sortingOrder = 10;
    parts.wheel = BuildWheel(scene, *parts.canvas);
    parts.joystick = BuildJoystick(scene, *parts.canvas);
    parts.gear = BuildGearButton(scene, *parts.canvas);
    auto* layout = parts.canvas->Add<ControlLayout>();
    layout->wheel = parts.wheel->entity().Get<engine::RectTransform>();
    layout->gear = parts.gear->entity().Get<engine::RectTransform>();
    // BuildJoystick puts the JoystickControl on the same entity as the Joystick, which is why it
    // can be looked up from there.
    auto* stick = parts.joystick->entity().Get<JoystickControl>();
    layout->stickArea = parts.joystick->entity().Get<engine::RectTransform>();
    layout->stickBase = stick->baseImage;
    layout->stickKnob = stick->knobImage;

    // The marker's holder is moved onto the car every frame; the marker rides at body height.
    Entity* holder = scene.CreateEntity("SteeringMarkerHolder");
    parts.marker = scene.CreateEntity("SteeringMarker", holder);
    auto* follow = parts.marker->Add<JoyStickMovement>();
    follow->_joystick = parts.joystick;
    follow->target = &body;
    follow->carController = &car;
    follow->_buttonEvent = parts.gear;

    parts.input = carRoot.Add<MovraStandardInput>();
    parts.input->body = &body;
    parts.input->_joystick = parts.joystick;
    parts.input->carController = &car;
    // Both fields get the whole wheel. The wheel's own `circle2` is a different entity, the knob
    // on its rim, so the two must not be mixed up.
    parts.input->circle = &parts.wheel->entity();
    parts.input->circle2 = &parts.wheel->entity();
    parts.input->_buttonEvent = parts.gear;
    parts.input->target = parts.marker;

    // Without a camera `parts.cameraFollow` stays null, so a caller that passes null has to expect
    // that.
    if (camera) {
        parts.cameraFollow = camera->Add<CameraFollow>();
        parts.cameraFollow->target = &body;
    }
    return parts;
}

}  // namespace game
