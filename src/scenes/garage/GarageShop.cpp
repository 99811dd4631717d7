/*
 * Builds the shop's part of the garage in one pass and wires it to the garage controller. Build
 * first places one spawn point per part slot and lays out the scrolling strip, then gives each
 * catalogue item a drag set in the world and a shop button that points at the set's part. The
 * catalogue index ties these together: it picks the item, the controller's drag set, the button's
 * place and its level label. The equip buttons come last because they read the drag sets filled by
 * that loop. Ghosts are placed from the installed car parts, so the car must be built and posed
 * beforehand.
 */
#include "scenes/garage/GarageShop.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "flow/PrefsKeys.h"
#include "garage/ButtonSelection.h"
#include "garage/BuyButton.h"
#include "garage/CheckDistance.h"
#include "garage/EquipButton.h"
#include "garage/ScrollButton.h"
#include "garage/ScrollEvent.h"
#include "garage/StripCentring.h"
#include "garage/UpgradeButtonEvent.h"
#include "garage/UpgradeFollowFinger.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SpriteLibrary.h"
#include "scenes/UiFactory.h"

namespace game::garage {

using engine::Entity;
using engine::Ref;
using engine::Vector3;

namespace {

// The dragged part's size in the world; its drag member scales it to 52 (77.5 x 100 x 100
// for the level-3 saw), so the part collection is shrunk to match its distance from the camera.
constexpr float kShopScale = 0.0108f;

// The rotation is in Euler degrees. A part and its ghost share mesh and rotation, except for saws,
// whose ghost has its own.
struct SlotLook {
    const char* mesh;
    Vector3 rotation;
    engine::Color color;
};

// Levels above 1 differ from level 1 only in colour, by a shift of 0.5 towards red. A front part
// loses green and blue, going from (0.8, 0.8, 0.85) to (0.8, 0.3, 0.35), while the others gain
// red, so a gun's 0.3 becomes 0.8. Levels 2 and 3 of the saw get the same colour.
SlotLook LookOf(PartSlot slot, int level) {
    const float hot = level > 1 ? 0.5f : 0;
    switch (slot) {
        case PartSlot::Front: return {"Disc", {-90, 0, 0}, {0.8f, 0.8f - hot, 0.85f - hot, 1}};
        case PartSlot::Side: return {"Cube", {0, 0, 0}, {0.4f + hot, 0.42f, 0.48f, 1}};
        case PartSlot::Gun: return {"Cube", {0, 30, 0}, {0.3f + hot, 0.3f, 0.33f, 1}};
        case PartSlot::Wheel: return {"Cylinder", {0, 0, 90}, {0.15f + hot, 0.15f, 0.15f, 1}};
    }
    // A slot value outside the four enumerators ends here, as an upright white cube.
    return {"Cube", {0, 0, 0}, {1, 1, 1, 1}};
}

// The key is per slot, not per item: the three saws share one. The shop button and the equip
// button of a kind both take their key from here, so the two keep working on the same saved entry.
std::string_view LevelKey(PartSlot slot) {
    switch (slot) {
        case PartSlot::Front: return keys::FrontArmor;
        case PartSlot::Side: return keys::SideShield;
        case PartSlot::Gun: return keys::Gun;
        case PartSlot::Wheel: return keys::WheelShield;
    }
    return {};
}

// Also per slot, so items of one kind at different levels write to the same key.
std::string_view ActivePriceKey(PartSlot slot) {
    switch (slot) {
        case PartSlot::Front: return keys::ActiveFrontPrice;
        case PartSlot::Side: return keys::ActiveShieldPrice;
        case PartSlot::Gun: return keys::ActiveGunPrice;
        case PartSlot::Wheel: return keys::ActiveWheelPrice;
    }
    return {};
}

// Callers index the list by level - 1. It is returned by reference, so the car's parts must
// outlive its use.
const std::vector<Ref<Entity>>& InstalledOf(const CarParts& parts, PartSlot slot) {
    switch (slot) {
        case PartSlot::Front: return parts.frontArmors;
        case PartSlot::Side: return parts.sideArmors;
        case PartSlot::Gun: return parts.guns;
        case PartSlot::Wheel: return parts.wheels;
    }
    return parts.frontArmors;
}

// Maps a catalogue index to the controller's drag set. The index must be 0 to kItems - 1; it isn't
// checked.
std::vector<Ref<Entity>>& DragSetOf(UpgradeButtonEvent& garage, int item) {
    // The order must match ShopCatalogue::Items() exactly, and it isn't grouped by slot: wheelV2
    // comes before gunV2 because the spikes are item 6 and the twin gun item 7. Reordering the
    // catalogue alone would hand parts to the wrong sets.
    std::vector<Ref<Entity>>* sets[ShopCatalogue::kItems] = {
        &garage.frontArmor, &garage.sideShield, &garage.gun,          &garage.wheel,       &garage.frontArmorV2,
        &garage.sideShieldV2, &garage.wheelV2,  &garage.gunV2,        &garage.frontArmorV3,
    };
    return *sets[item];
}

Entity* MeshEntity(engine::Scene& scene, std::string name, Entity* parent, const char* mesh, engine::Color color,
                   float emission = 0) {
    Entity* e = scene.CreateEntity(std::move(name), parent);
    auto* renderer = e->Add<engine::MeshRenderer>();
    renderer->SetMesh(mesh);
    auto material = engine::Material::Create("ShopPart", color);
    material->emission = emission;
    renderer->SetSharedMaterial(std::move(material));
    return e;
}

// Where a car part appears in the drag plane: on the camera's line of sight to it, so the
// ghost covers the installed part on screen.
Vector3 OnDragPlane(Vector3 camera, Vector3 world) {
    // k is the share of the way from the camera to the point at which the plane is met. With the
    // camera at z = -10 and a part at z = 0, k = 7.5 / 10 = 0.75, so the ghost sits three quarters
    // of the way to the part. A point level with the camera or behind it can't be projected, so k
    // = 1 returns it unchanged.
    const float depth = world.z - camera.z;
    const float k = depth > 0 ? (GarageShop::kDragPlaneZ - camera.z) / depth : 1;
    return camera + (world - camera) * k;
}

// One item's drag set; returns the part.
UpgradeFollowFinger* BuildDragSet(engine::Scene& scene, const ShopContext& c, Entity& shelf, int index,
                                  Entity& spawn) {
    const ShopItem& item = ShopCatalogue::Items()[index];
    const SlotLook look = LookOf(item.slot, item.level);
    std::vector<Ref<Entity>>& set = DragSetOf(*c.garage, index);

    Entity* part = MeshEntity(scene, std::string(item.partName), &shelf, look.mesh, look.color);
    part->transform().SetPosition(spawn.transform().position());
    part->transform().SetLocalRotation(engine::math::Euler(look.rotation));
    // Zero scale hides the resting part, and its Detail child with it, while the entity itself
    // stays active.
    part->transform().SetLocalScale(Vector3(0));
    Entity* detail = MeshEntity(scene, "Detail", part, "Sphere", {0.9f, 0.75f, 0.2f, 1}, 0.3f);
    detail->transform().SetLocalScale(Vector3(0.35f, 1.1f, 0.35f));

    // The car must carry an installed part for every catalogue level, since neither the index nor
    // the pointer is checked: three front armours and two of each other kind. The spikes, a level
    // 2 wheel item, read wheels[1].
    const Entity* installed = InstalledOf(c.car->parts, item.slot)[item.level - 1].get();
    const Vector3 place = OnDragPlane(c.camera, installed->transform().position());
    // A saw's ghost is a thin drum rather than the flat disc, so its outline has an edge to show.
    const bool saw = item.slot == PartSlot::Front;
    // The ghost has no parent, so the shelf's shrinking is applied by hand: 52 * 0.0108 gives
    // about 0.56 world units, the size a part dragged at scale 52 has under the shelf.
    const float size = 52 * kShopScale;
    Entity* ghost = MeshEntity(scene, "Ghost" + std::string(item.partName), nullptr, saw ? "Cylinder" : look.mesh,
                               {0.1f, 0.1f, 0.12f, 1});
    ghost->transform().SetPosition(place);
    // The quarter turn about x lays the drum's thin local y axis along world z, so its round face
    // is seen from the front.
    ghost->transform().SetLocalRotation(engine::math::Euler(saw ? Vector3(90, 0, 0) : look.rotation));
    ghost->transform().SetLocalScale(saw ? Vector3(size, 0.04f, size) : Vector3(size));
    auto* outline = ghost->Add<engine::Outline>();
    outline->SetOutlineWidth(0.04f);
    outline->SetEnabled(false);
    Entity* marker = MeshEntity(scene, "Marker", ghost, "Sphere", {1, 0.85f, 0.1f, 1}, 1);
    // Offset and size are in the ghost's scaled space: 0.9 along its z axis comes to about 0.5
    // world units and the 0.25 scale to about 0.14.
    marker->transform().SetLocalPosition({0, 0, -0.9f});
    marker->transform().SetLocalScale(Vector3(0.25f));
    scene.CreateEntity("Pin", marker);
    ghost->SetActive(false);

    // As a child of the part the probe moves with it, so its distance to the ghost is the part's
    // own. It starts inactive, like the ghost.
    Entity* probe = scene.CreateEntity("Probe", part);
    auto* check = probe->Add<CheckDistance>();
    check->_checkTarget = ghost;
    check->_outlineObject = ghost;
    probe->SetActive(false);

    // The one ghost fills three of this component's fields and both of the probe's. Splitting it
    // into separate objects means revisiting all five.
    auto* follow = part->Add<UpgradeFollowFinger>();
    follow->_target = &spawn;
    follow->_upButtonEvent = c.garage;
    follow->_weaponLevel = item.level;
    follow->_outlineObject = ghost;
    follow->_correctTarget = ghost;
    follow->_correctChildobject = part;
    follow->_blackRenderer = ghost;
    follow->_collectable = c.energyReadOut;
    follow->weaponName = std::string(item.weaponName);
    follow->_addtip = c.energyTip;
    follow->price = item.price;
    follow->_parent = c.car->stand;
    follow->_activePrice = std::string(ActivePriceKey(item.slot));
    follow->_warningText = c.warning;
    // The part must stay first, because BuildEquipButtons takes set.front() as the part to list.
    set = {part, ghost, marker, probe};
    return follow;
}

BuyButton* BuildShopButton(const ShopContext& c, Entity& content, int index,
                           UpgradeFollowFinger& part, engine::ScrollView& scroll) {
    const ShopItem& item = ShopCatalogue::Items()[index];
    const engine::Sprite* picture = engine::SpriteLibrary::Get(item.sprite);
    // From the strip's bottom: the price row, the picture (the button), the title in up to two lines.
    Entity* e = UiFactory::Element(&content, "ShopButton" + std::to_string(index + 1), {0, 0.5f},
                                   {GarageShop::kButtonPitch * (static_cast<float>(index) + 0.5f), -20}, {200, 200});
    auto* image = e->Add<engine::UiImage>();
    image->sprite = picture;
    image->preserveAspect = true;

    // The price row is placed around the button's centre line: the box spans -44 to 96 and the
    // energy logo -102 to -46, which leaves 2 units between them and keeps the row about as wide
    // as the 200 unit button.
    engine::UiImage* price = UiFactory::Box(e, "BuyBackground", {0.5f, 0}, {26, -40}, {140, 64}, {0.3f, 0.3f, 0.35f, 1});
    engine::Text* cost = UiFactory::Label(&price->entity(), "Cost", "0", 44, {0.5f, 0.5f}, {0, 0}, {140, 64},
                                          {0.05f, 0.05f, 0.08f, 1});
    engine::UiImage* logo = UiFactory::Box(e, "EnergyLogo", {0.5f, 0}, {-74, -40}, {56, 56}, {1, 1, 1, 1});
    logo->sprite = engine::SpriteLibrary::Get("Energy");
    // Shown by the button once the item unlocks: a locked item has no price to mark.
    logo->entity().SetActive(false);
    // The title is wider than the button but 4 units narrower than the pitch, so neighbouring
    // titles can't touch.
    engine::Text* title = UiFactory::Label(e, "Title", std::string(item.title), 40, {0.5f, 1}, {0, 58},
                                           {GarageShop::kButtonPitch - 4, 96});
    title->wrap = true;
    // This is the item's place in the catalogue, not the part's own level: the spikes, a level 2
    // part at index 6, show LV 7.
    UiFactory::Label(e, "Level", "LV " + std::to_string(index + 1), 40, {0, 1}, {54, -28}, {100, 50},
                     {1, 0.85f, 0.3f, 1}, engine::TextAnchor::MiddleLeft);
    // Created after the picture and the LV label, the lock covers both, being 6 units larger than
    // the button. That is why it repeats the level in its own label.
    engine::UiImage* lock = UiFactory::Box(e, "Lock", {0.5f, 0.5f}, {0, 0}, {206, 206}, {0, 0, 0, 0.9f});
    engine::UiImage* lockIcon = UiFactory::Box(&lock->entity(), "LockIcon", {0.5f, 0.5f}, {0, 28}, {100, 100}, {1, 1, 1, 1});
    lockIcon->sprite = engine::SpriteLibrary::Get("Lock");
    UiFactory::Label(&lock->entity(), "Unlocks", "LEVEL " + std::to_string(index + 1), 40, {0.5f, 0.5f}, {0, -60},
                     {200, 56});
    engine::UiImage* fitted = UiFactory::Box(e, "Fitted", {0.5f, 0.5f}, {0, 10}, {200, 64}, {0.15f, 0.65f, 0.25f, 0.95f});
    UiFactory::Label(&fitted->entity(), "Text", "FITTED", 40, {0.5f, 0.5f}, {0, 0}, {200, 64});

    auto* buy = e->Add<BuyButton>();
    buy->energyLogo = &logo->entity();
    buy->_costText = cost;
    buy->buyBackground = price;
    buy->_upgradeFollowFinger = &part;
    buy->targetname = std::string(LevelKey(item.slot));
    // One-based, matching the number in the entity's name and on its labels.
    buy->funcIndex = index + 1;
    buy->_buttonEvent = c.garage;
    buy->_scrollRect = &scroll;
    // Both states use the same picture, so switching between them doesn't change the image.
    buy->normalImg = picture;
    buy->grayImg = picture;
    buy->fittedMark = &fitted->entity();
    return buy;
}

// Must run after every drag set is filled: it calls front() on each set, which is undefined on an
// empty vector.
void BuildEquipButtons(Entity& view, const ShopContext& c) {
    struct Kind {
        PartSlot slot;
        const char* empty;
        std::vector<const char*> pictures;
    };
    const std::array<Kind, 4> kinds = {{
        {PartSlot::Front, "Saw1", {"Saw1", "Saw2", "Saw3"}},
        {PartSlot::Side, "SideArmor1", {"SideArmor1", "SideArmor2"}},
        {PartSlot::Gun, "Gun1", {"Gun1", "Gun2"}},
        {PartSlot::Wheel, "WheelShield1", {"WheelShield1", "WheelShield2"}},
    }};
    // The four centres fall at x = -393, -131, 131 and 393. With a width of 250 that leaves 12
    // units between buttons and keeps the outer edges at 518, inside the 540 of half the reference
    // width.
    for (size_t k = 0; k < kinds.size(); ++k) {
        const Kind& kind = kinds[k];
        // The picture above its label: "Unequip" needs most of the button's width.
        Entity* e = UiFactory::Element(&view, "Equip" + std::string(LevelKey(kind.slot)), {0.5f, 0},
                                       {(static_cast<float>(k) - 1.5f) * 262,
                                        GarageShop::kStripY + GarageShop::kStripHeight / 2 + 110},
                                       {250, 190});
        auto* back = e->Add<engine::UiImage>();
        back->sprite = engine::SpriteLibrary::Get("Panel");
        back->type = engine::ImageType::Sliced;
        back->color = {0.16f, 0.18f, 0.26f, 1};
        engine::UiImage* middle = UiFactory::Box(e, "Picture", {0.5f, 1}, {0, -60}, {96, 96}, {1, 1, 1, 1});
        middle->preserveAspect = true;
        engine::Text* label = UiFactory::Label(e, "Label", "Empty", 40, {0.5f, 0}, {0, 38}, {236, 56});
        auto* equip = e->Add<EquipButton>();
        equip->_addSprite = engine::SpriteLibrary::Get("ArrowUp");
        // Listed in level order, so realSprites and _elements are both indexed by level - 1.
        for (const char* name : kind.pictures) equip->realSprites.push_back(engine::SpriteLibrary::Get(name));
        equip->_middleImage = middle;
        equip->_prefsName = std::string(LevelKey(kind.slot));
        equip->_buttonText = label;
        equip->_buttonEvent = c.garage;
        e->Add<engine::CanvasGroup>();
        for (int i = 0; i < ShopCatalogue::kItems; ++i) {
            const ShopItem& item = ShopCatalogue::Items()[i];
            if (item.slot != kind.slot) continue;
            std::vector<Ref<Entity>>& set = DragSetOf(*c.garage, i);
            // Growing on demand lets the catalogue list levels in any order. For saws, items 0, 4
            // and 8 fill elements 0, 1 and 2.
            if (equip->_elements.size() < static_cast<size_t>(item.level)) equip->_elements.resize(item.level);
            equip->_elements[item.level - 1] = set.front();
        }
        auto* button = e->Add<engine::Button>();
        // The handler keeps a Ref and checks it on each click, so it does nothing when the
        // component can no longer be reached.
        Ref<EquipButton> ref = equip;
        button->onClick = [ref] {
            if (EquipButton* b = ref.get()) b->UnequipButton();
        };
    }
}

// Either side of the Play button below the strip: over the strip, a finger-sized arrow would
// cover the end buttons scrolling under them.
void BuildArrow(Entity& view, engine::RectTransform& content, bool add, float travel) {
    Entity* e = UiFactory::Element(&view, add ? "ArrowLeft" : "ArrowRight", {add ? 0.0f : 1.0f, 0},
                                   {add ? 100.0f : -100.0f, GarageShop::kArrowY}, {150, 170});
    auto* image = e->Add<engine::UiImage>();
    image->sprite = engine::SpriteLibrary::Get(add ? "ArrowLeft" : "ArrowRight");
    image->preserveAspect = true;
    auto* arrow = e->Add<ScrollButton>();
    // Each arrow works on the content's transform with a speed of one button pitch. The left arrow
    // is the adding one because the first item shows at x = +travel, so going back through the
    // items means raising x.
    arrow->scrollRect = &content;
    arrow->scrollSpeed = GarageShop::kButtonPitch;
    arrow->addButton = add;
    arrow->bound = travel;
    auto* button = e->Add<engine::Button>();
    Ref<ScrollButton> ref = arrow;
    button->onClick = [ref] {
        if (ScrollButton* b = ref.get()) b->ScrollElement();
    };
}

}  // namespace

// The garage, car and partsView pointers must be set, as they are used without a check. Ghost
// positions are read from the installed parts once, here, and nothing in this code moves the
// ghosts afterwards.
void GarageShop::Build(engine::Scene& scene, const ShopContext& c) {
    UpgradeButtonEvent& garage = *c.garage;
    // The spawn points lie in the drag plane, where the camera's ray through the screen just
    // above the strip meets it: a pulled part follows the finger in that plane and flies back
    // there.
    const float halfFovTan = std::tan(c.verticalFieldOfView * 0.5f * engine::math::kDegToRad);
    // The target must differ from the camera's position and not lie straight above or below it, or
    // a zero vector would be normalised here or in the next statement.
    const Vector3 forward = glm::normalize(c.cameraTarget - c.camera);
    const Vector3 cameraUp = glm::cross(forward, glm::normalize(glm::cross(engine::math::kUp, forward)));
    // One unit along forward, the screen reaches halfFovTan above and below its centre. The
    // fraction 0.44 becomes 2 * 0.44 - 1 = -0.12, a little below the centre; at 60 degrees that is
    // -0.12 * 0.577, or about -0.07 along cameraUp.
    const Vector3 ray = forward + cameraUp * ((2 * kSpawnScreenFraction - 1) * halfFovTan);
    const Vector3 spawnAt = OnDragPlane(c.camera, c.camera + ray);

    Entity* shelf = scene.CreateEntity("ShopParts");
    shelf->transform().SetLocalScale(Vector3(kShopScale));
    // Listed in PartSlot order, because the item loop indexes spawnBySlot by the slot's enum
    // value.
    const std::array<std::pair<const char*, engine::Ref<Entity> UpgradeButtonEvent::*>, 4> spawns = {{
        {"FrontStartPos", &UpgradeButtonEvent::frontStartPos},
        {"SideStartPoint", &UpgradeButtonEvent::fixedStartPoint},
        {"GunStartPoint", &UpgradeButtonEvent::gunStartPoint},
        {"WheelStartPoint", &UpgradeButtonEvent::dragWheelPoint},
    }};
    std::array<Entity*, 4> spawnBySlot{};
    for (size_t i = 0; i < spawns.size(); ++i) {
        spawnBySlot[i] = scene.CreateEntity(spawns[i].first);
        spawnBySlot[i]->transform().SetPosition(spawnAt);
        garage.*spawns[i].second = spawnBySlot[i];
    }

    Entity* strip = UiFactory::Element(c.partsView, "ShopStrip", {0.5f, 0}, {0, kStripY}, {0, kStripHeight});
    // With anchors at both sides of the parent, the width of 0 given above means no extra width,
    // so the strip is as wide as the view.
    strip->Get<engine::RectTransform>()->SetAnchors({0, 0}, {1, 0});
    auto* stripBack = strip->Add<engine::UiImage>();
    stripBack->color = {0.1f, 0.11f, 0.16f, 0.85f};
    // Nine buttons at 218 make 1962 units, 882 more than the 1080 reference width, so travel is
    // 441. Shifting the centred content right by 441 brings its left edge to the window's left
    // edge.
    const float contentWidth = kButtonPitch * ShopCatalogue::kItems;
    // How far the content moves either side of the centre; it starts with the first item at the left.
    const float travel = (contentWidth - 1080) / 2;
    Entity* content = UiFactory::Element(strip, "Content", {0.5f, 0.5f}, {travel, 0}, {contentWidth, kStripHeight});
    auto* scroll = strip->Add<engine::ScrollView>();
    scroll->content = content->Get<engine::RectTransform>();
    strip->Add<ScrollEvent>()->_scrollRect = scroll;
    strip->Add<StripCentring>()->content = content->Get<engine::RectTransform>();
    garage._scrollRect = scroll;
    garage.buttonParent = content;

    auto* selection = strip->Add<ButtonSelection>();
    for (int i = 0; i < ShopCatalogue::kItems; ++i) {
        const ShopItem& item = ShopCatalogue::Items()[i];
        Entity& spawn = *spawnBySlot[static_cast<size_t>(item.slot)];
        // The part comes first because the shop button keeps a pointer to it.
        UpgradeFollowFinger* part = BuildDragSet(scene, c, *shelf, i, spawn);
        BuyButton* button = BuildShopButton(c, *content, i, *part, *scroll);
        selection->buttons.emplace_back(&button->entity());
    }
    BuildArrow(*c.partsView, *content->Get<engine::RectTransform>(), true, travel);
    BuildArrow(*c.partsView, *content->Get<engine::RectTransform>(), false, travel);
    BuildEquipButtons(*c.partsView, c);

    // These are the parts installed on the car, not the drag sets filled above.
    garage.realSaws = c.car->parts.frontArmors;
    garage.realSideArmor = c.car->parts.sideArmors;
    garage.realGuns = c.car->parts.guns;
    garage.realWheels = c.car->parts.wheels;
}

}  // namespace game::garage
