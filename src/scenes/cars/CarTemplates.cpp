/*
 * Assembles whole cars as template trees from a block list: the blocks give the details, the
 * matching slots and the bounds, and the bounds place the trigger zones, colliders, wheels and
 * weapons. Build runs the helpers in a fixed order, because the order in which children are
 * created sets their index, and stores the finished parts in the ParentCalculater on the root.
 * Player and bot cars share this path and branch for control, mass, weapons and the place of the
 * removed-details container. Steel, tyre and similar materials are function statics shared between
 * cars, whereas each car gets its own paint.
 */
#include "scenes/cars/CarTemplates.h"

#include <array>
#include <cstdio>
#include <vector>

#include "combat/CarUIManager.h"
#include "combat/Detail.h"
#include "combat/DetailParent.h"
#include "combat/DetectObject.h"
#include "combat/DetectParent.h"
#include "combat/HealthParticleBeh.h"
#include "combat/ParentCalculater.h"
#include "cosmetics/MaterialChange.h"
#include "garage/MainCarmanager.h"
#include "platform/core/Bounds.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CarBody.h"
#include "platform/physics/CarEffects.h"
#include "platform/physics/CarWheel.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Material.h"
#include "platform/render/MergedRenderGroup.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"
#include "scenes/SceneBasics.h"
#include "scenes/arena/ArenaWeapons.h"
#include "scenes/cars/CarOverlays.h"
#include "scenes/cars/CarPaint.h"
#include "scenes/garage/CarPartModels.h"
#include "weapons/FrameDetect.h"

namespace game::cars {

using engine::Entity;
using engine::Scene;
using engine::Vector3;

namespace {

// One block in 37 gets a trail, starting with index 0: the player's 741 blocks carry 21 trails (0,
// 37, up to 740) and a 700-block bot carries 19.
constexpr int kTrailEvery = 37;

// Starting materials of the blocks, made anew for each BuildDetails call. The car's real colours
// go to MaterialChange instead, so a block shows these plain tones until something replaces them.
struct Materials {
    // Named as MaterialChange sorts them: body, trim, anything else.
    std::shared_ptr<engine::Material> body = engine::Material::Create("Material.001", engine::Color::Rgb(0.8f, 0.8f, 0.8f));
    std::shared_ptr<engine::Material> trim = engine::Material::Create("Material.002", engine::Color::Rgb(0.2f, 0.2f, 0.2f));
    std::shared_ptr<engine::Material> accent = engine::Material::Create("Material.003", engine::Color::Rgb(0.9f, 0.9f, 1));

    // Every slot but Body and Trim falls through to accent, so a new PaintSlot value would come
    // out as accent too.
    const std::shared_ptr<engine::Material>& For(PaintSlot slot) const {
        return slot == PaintSlot::Body ? body : slot == PaintSlot::Trim ? trim : accent;
    }
};

// Pads to three digits, so 7 gives Cube.007 and 1000 gives Cube.1000. The buffer holds the five
// leading characters, up to ten digits and the terminator, which is enough for a non-negative
// 32-bit index.
std::string DetailName(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "Cube.%03d", index);
    return name;
}

engine::BoxCollider* Box(Entity& e, Vector3 center, Vector3 size, bool trigger) {
    auto* box = e.Add<engine::BoxCollider>();
    box->SetCenter(center);
    box->SetSize(size);
    box->SetTrigger(trigger);
    return box;
}

// Voxel positions are block centres, so the box around them is grown by a block to take in the
// outer faces. It starts from the first voxel, since starting at the origin would pull that point
// into the box. An empty list gives a box grown from nothing at the origin.
engine::Bounds BoundsOf(const std::vector<Voxel>& voxels) {
    engine::Bounds bounds(voxels.empty() ? Vector3(0) : voxels.front().position, Vector3(0));
    for (const Voxel& v : voxels) bounds.Encapsulate(v.position);
    bounds.Expand(VoxelCarShape::kCubeSize);
    return bounds;
}

// Names and order come from the voxel index, the same as in BuildSlots, so block i and slot i
// agree in name, sibling index and place.
Entity* BuildDetails(Scene& scene, Entity& model, const std::vector<Voxel>& voxels, const CarPaint& paint) {
    Entity* details = scene.CreateEntity("Details", &model);
    details->Add<engine::MergedRenderGroup>();
    auto* materialChange = details->Add<MaterialChange>();
    materialChange->_material1 = paint.body;
    materialChange->_material2 = paint.trim;
    materialChange->_material3 = paint.accent;
    const Materials materials;
    const Vector3 scale(VoxelCarShape::kCubeSize);
    for (size_t i = 0; i < voxels.size(); ++i) {
        Entity* cube = SceneBasics::Drawn(scene, *details, DetailName(static_cast<int>(i)), "Cube", voxels[i].position,
                                          scale, materials.For(voxels[i].paint));
        cube->Add<Detail>();
        if (i % kTrailEvery == 0) {
            // Off while attached: a detail switches its trail on for its flight back only.
            auto* trail = cube->Add<engine::TrailRenderer>();
            trail->startWidth = VoxelCarShape::kCubeSize;
            trail->SetEnabled(false);
        }
    }
    return details;
}

// Empty entities that keep each block's home position after the block itself has moved. They sit
// under the body while the blocks sit under the model, so both must share one local origin: an
// offset put on Model or Details would shift the blocks off their slots.
Entity* BuildSlots(Scene& scene, Entity& body, const std::vector<Voxel>& voxels) {
    Entity* slots = scene.CreateEntity("Slots", &body);
    for (size_t i = 0; i < voxels.size(); ++i) {
        scene.CreateEntity(DetailName(static_cast<int>(i)), slots)->transform().SetLocalPosition(voxels[i].position);
    }
    return slots;
}

// Zones over the front, back, sides and top; corners and edges lie in two zones.
Entity* BuildDetection(Scene& scene, Entity& body, Entity& root, Entity& details, const engine::Bounds& car) {
    Entity* detection = scene.CreateEntity("Detection", &body);
    detection->Add<DetectParent>()->detailParent = &details;
    const Vector3 lo = car.min(), hi = car.max(), size = car.size(), c = car.center;
    const float third = size.z / 3;
    struct Zone {
        const char* name;
        Vector3 center, size;
    };
    // For a car 3 units long and 1.5 wide, the front and back zones each take 1 unit of the
    // length. The side zones take the outer 0.5 of the width over the middle 2.4 of the length, so
    // a side zone overlaps the front one by 0.7.
    const std::array<Zone, 5> zones = {{
        {"Front", {c.x, c.y, hi.z - third / 2}, {size.x, size.y, third}},
        {"Back", {c.x, c.y, lo.z + third / 2}, {size.x, size.y, third}},
        {"Left", {lo.x + size.x / 6, c.y, c.z}, {size.x / 3, size.y, size.z * 0.8f}},
        {"Right", {hi.x - size.x / 6, c.y, c.z}, {size.x / 3, size.y, size.z * 0.8f}},
        {"Top", {c.x, hi.y - size.y / 6, c.z}, {size.x * 0.8f, size.y / 3, size.z * 0.6f}},
    }};
    for (const Zone& zone : zones) {
        Entity* e = scene.CreateEntity(zone.name, detection);
        e->SetTag("CarFrame");
        // The zones are triggers and so may overlap freely; Frame and SecondCollider do the solid
        // blocking.
        Box(*e, zone.center, zone.size, true);
        e->Add<DetectObject>()->_mainCar = &root;
    }
    return detection;
}

std::vector<engine::Ref<Entity>> BuildWheels(Scene& scene, Entity& body, const engine::Bounds& car, bool player) {
    static const auto kTyre = engine::Material::Create("Tyre", engine::Color::Rgb(0.08f, 0.08f, 0.08f));
    std::vector<engine::Ref<Entity>> wheels;
    // The wheels stand 0.05 outside the car's widest blocks and at 60 per cent of its half length.
    // Plus and minus x suit both sides because the block builder centres the width on 0, whereas z
    // is measured from the centre of the bounds.
    const float x = car.extents.x + 0.05f, z = car.extents.z * 0.6f;
    const std::array<std::pair<const char*, Vector3>, 4> places = {{
        {"Wheel FL", {-x, 0.18f, car.center.z + z}},
        {"Wheel FR", {x, 0.18f, car.center.z + z}},
        {"Wheel BL", {-x, 0.18f, car.center.z - z}},
        {"Wheel BR", {x, 0.18f, car.center.z - z}},
    }};
    for (const auto& [name, position] : places) {
        Entity* wheel = scene.CreateEntity(name, &body);
        wheel->transform().SetLocalPosition(position);
        Entity* tyre = SceneBasics::Drawn(scene, *wheel, "Model", "Cylinder", Vector3(0), {0.36f, 0.18f, 0.36f}, kTyre);
        // Lays the upright cylinder on its side so that its axis runs across the car. Only the
        // child is turned, which keeps this offset out of the wheel entity's own rotation.
        tyre->transform().SetLocalRotation(engine::math::Euler(0, 0, 90));
        if (player) wheel->Add<engine::CarWheel>();
        wheels.emplace_back(wheel);
    }
    return wheels;
}

Entity* BuildSaw(Scene& scene, Entity& body, const engine::Bounds& car) {
    static const auto kSteel = engine::Material::Create("Steel", engine::Color::Rgb(0.7f, 0.72f, 0.75f));
    // Placed from the front face of the bounds, so a longer shape carries its saw further forward.
    // The cylinder is not turned as a tyre is, so the disc lies flat.
    Entity* saw = SceneBasics::Drawn(scene, body, "Saw", "Cylinder", {0, 0.35f, car.max().z + 0.35f},
                                     {0.8f, 0.05f, 0.8f}, kSteel);
    Box(*saw, Vector3(0), Vector3(1), true);
    return saw;
}

// The ring on the floor that shows how far the player's gun reaches.
Entity* BuildGunRange(Scene& scene, Entity& body) {
    // Only a shade off the road, so the ring marks the reach without hiding the arena.
    static const auto kRange = engine::Material::Create("GunRange", engine::Color::Rgb(0.36f, 0.3f, 0.3f));
    // Taking the size from kGunRange keeps the ring in step with the weapon: a reach of 6 gives a
    // disc 12 across.
    const float diameter = 2 * ArenaWeapons::kGunRange;
    Entity* range = SceneBasics::Drawn(scene, body, "Range", "Disc", {0, 0.03f, 0}, {diameter, 1, diameter}, kRange);
    range->SetActive(false);
    return range;
}

// A bot's optional weapons, drawn by level at set-up; their scripts are added by the weapons.
std::vector<engine::Ref<Entity>> BuildBotWeapons(Scene& scene, Entity& body, const engine::Bounds& car) {
    static const auto kGunMetal = engine::Material::Create("GunMetal", engine::Color::Rgb(0.3f, 0.3f, 0.33f));
    const float x = car.extents.x, top = car.max().y;
    const std::array<std::pair<const char*, Vector3>, 8> places = {{
        {"GunLeft", {-x * 0.5f, top + 0.1f, 0.2f}},
        {"GunRight", {x * 0.5f, top + 0.1f, 0.2f}},
        {"GunTop", {0, top + 0.1f, -0.3f}},
        {"LaserLeft", {-x - 0.1f, 0.5f, 0.6f}},
        {"LaserRight", {x + 0.1f, 0.5f, 0.6f}},
        {"LaserTop", {0, top + 0.1f, 0.7f}},
        {"ShieldLeft", {-x - 0.08f, 0.35f, 0}},
        {"ShieldRight", {x + 0.08f, 0.35f, 0}},
    }};
    std::vector<engine::Ref<Entity>> weapons;
    for (const auto& [name, position] : places) {
        // The first letter alone decides the plate shape, so a gun or laser whose name began with
        // S would come out as a shield.
        const bool shield = name[0] == 'S';
        Entity* weapon =
            SceneBasics::Drawn(scene, body, name, "Cube", position,
                               shield ? Vector3(0.06f, 0.4f, 1.6f) : Vector3(0.15f, 0.15f, 0.6f), kGunMetal);
        // Every weapon starts switched off, so a car shows none until its set-up picks some.
        weapon->SetActive(false);
        weapons.emplace_back(weapon);
    }
    return weapons;
}

Entity* BuildConnector(Scene& scene, Entity& body, const engine::Bounds& car) {
    static const auto kSteel = engine::Material::Create("Steel", engine::Color::Rgb(0.7f, 0.72f, 0.75f));
    Entity* connector = scene.CreateEntity("Connecter", &body);
    // The unscaled parent carries the position and the on/off switch while its child carries the
    // scale, mesh and trigger, so anything else hung on the connector is not squashed by the
    // cylinder's scale.
    connector->transform().SetLocalPosition({0, 0.35f, car.max().z + 0.9f});
    Entity* cylinder =
        SceneBasics::Drawn(scene, *connector, "Cylinder", "Cylinder", Vector3(0), {0.5f, 0.05f, 0.5f}, kSteel);
    Box(*cylinder, Vector3(0), Vector3(1), true);
    connector->SetActive(false);
    return connector;
}

Entity* Effect(Scene& scene, Entity& parent, const char* name, engine::ParticlePreset preset, bool playOnAwake) {
    Entity* e = scene.CreateEntity(name, &parent);
    auto* particles = e->Add<engine::ParticleEffect>(preset);
    particles->playOnAwake = playOnAwake;
    return e;
}

// The healing burst: its own effect and one on its third child.
Entity* BuildHealEffect(Scene& scene, Entity& body) {
    Entity* heal = Effect(scene, body, "HealEffect", engine::ParticlePreset::Heal, false);
    heal->transform().SetLocalPosition({0, 0.8f, 0});
    // Glow and Ring are empty and take child indices 0 and 1, which puts Sparks at index 2.
    // Dropping or reordering them would move the effect away from that index.
    scene.CreateEntity("Glow", heal);
    scene.CreateEntity("Ring", heal);
    Effect(scene, *heal, "Sparks", engine::ParticlePreset::HitSpark, false);
    heal->Add<HealthParticleBeh>();
    heal->SetActive(false);
    return heal;
}

}  // namespace

Entity* CarTemplates::BuildExplosion(Scene& scene) {
    Entity* explosion = scene.CreateTemplate("Explosion");
    auto* particles = explosion->Add<engine::ParticleEffect>(engine::ParticlePreset::Explosion);
    // A spawned copy starts its burst by itself, so the code that spawns it needs no separate call
    // to play it.
    particles->playOnAwake = true;
    particles->burst = 60;
    return explosion;
}

Entity* CarTemplates::BuildPlayerCar(Scene& scene, Entity* explosion, int paint) {
    return Build(scene, {"Car", "You", true, CarShape::Coupe, kPlayerDetails, paint, explosion});
}

Entity* CarTemplates::BuildBotCar(Scene& scene, int variant, Entity* explosion) {
    static constexpr std::array<const char*, kBotVariants> kNames = {"Rusty", "Blaze", "Tank", "Viper", "Bolt", "Crusher"};
    static constexpr std::array<CarShape, 3> kShapes = {CarShape::Coupe, CarShape::Truck, CarShape::Buggy};
    static constexpr std::array<int, 3> kDetails = {700, 710, 690};
    // The double modulo also wraps negative numbers: -1 becomes 5, giving "Bot 6", "Crusher", a
    // Buggy of 690 blocks. Its paint index, 6, is wrapped again by CarPaint, to 0.
    const int v = ((variant % kBotVariants) + kBotVariants) % kBotVariants;
    return Build(scene, {"Bot " + std::to_string(v + 1), kNames[v], false, kShapes[v % 3], kDetails[v % 3], v + 1, explosion});
}

Entity* CarTemplates::Build(Scene& scene, const CarDesign& design) {
    Entity* root = scene.CreateTemplate(design.name);
    auto* car = root->Add<ParentCalculater>();
    // Children are numbered in creation order, so the container is made before the body for a
    // player (child 0) and after it for a bot (child 1). Moving either line would change what the
    // damage model finds at an index.
    Entity* removed = design.player ? scene.CreateEntity("RemovedDetails", root) : nullptr;
    // Whatever must travel with the car goes under the body, which holds the physics. The root and
    // the removed-details container stay outside it, so blocks moved into that container no longer
    // follow the car.
    Entity* body = scene.CreateEntity("Body", root);
    if (!removed) removed = scene.CreateEntity("RemovedDetails", root);

    auto* physics = body->Add<engine::PhysicsBody>();
    physics->SetMass(design.player ? 800.0f : 900.0f);
    // Rotation stays free only about the vertical axis: the car can steer but cannot pitch or roll
    // over in a collision.
    physics->SetFreezeRotation(true, false, true);
    if (design.player) {
        body->Add<engine::CarBody>();
    } else {
        body->Add<engine::NavAgent>()->speed = 4;
    }

    // One list feeds the details, the slots and the bounds, so the three cannot drift apart.
    const std::vector<Voxel> voxels = VoxelCarShape::Build(design.shape, design.details);
    const engine::Bounds bounds = BoundsOf(voxels);
    const CarPaint paint = CarPaint::Make(design.paint);
    Entity* model = scene.CreateEntity("Model", body);
    Entity* details = BuildDetails(scene, *model, voxels, paint);
    details->Add<DetailParent>()->_parentCalculater = car;
    Entity* slots = BuildSlots(scene, *body, voxels);
    Entity* detection = BuildDetection(scene, *body, *root, *details, bounds);

    Entity* frame = scene.CreateEntity("Frame", body);
    frame->SetTag("CarFrame");
    // The solid shape is two stacked boxes that meet at half height. A car from 0 to 1.2 gets a
    // frame over 0 to 0.6 at full width and length, then a second box over 0.6 to 1.2 with 80 per
    // cent of the width and 45 per cent of the length, closer to the narrower cabin.
    const float bodyTop = bounds.min().y + bounds.size().y * 0.5f;
    Box(*frame, {bounds.center.x, (bounds.min().y + bodyTop) / 2, bounds.center.z},
        {bounds.size().x, bodyTop - bounds.min().y, bounds.size().z}, false);
    frame->Add<FrameDetect>()->body = body;
    Entity* second = scene.CreateEntity("SecondCollider", body);
    Box(*second, {bounds.center.x, (bodyTop + bounds.max().y) / 2, bounds.center.z},
        {bounds.size().x * 0.8f, bounds.max().y - bodyTop, bounds.size().z * 0.45f}, false);

    if (design.player) {
        // The player's equipment is what the garage saved: MainCarmanager shows it at start.
        const garage::CarParts parts = garage::CarPartModels::Build(scene, *body, bounds);
        auto* assembly = root->Add<MainCarmanager>();
        assembly->frontArmors = parts.frontArmors;
        assembly->wheels = parts.wheels;
        assembly->sideArmors = parts.sideArmors;
        assembly->Gun = parts.guns;
        assembly->_range = BuildGunRange(scene, *body);
        // The first front part stands in as the player's saw, so the parts builder must return at
        // least one front armour.
        car->_saw = parts.frontArmors.front();
    } else {
        car->_saw = BuildSaw(scene, *body, bounds);
        car->weapons = BuildBotWeapons(scene, *body, bounds);
        car->connecterSaw = BuildConnector(scene, *body, bounds);
    }
    car->wheels = BuildWheels(scene, *body, bounds, design.player);
    if (design.player) {
        Entity* effects = scene.CreateEntity("Effects", body);
        effects->Add<engine::CarEffects>();
        car->effect = effects;
    }

    CarUIManager* healthBar = CarOverlays::BuildHealthBar(scene, *body);
    healthBar->_parentCalculater = car;
    Entity* soul = Effect(scene, *body, "Soul", engine::ParticlePreset::Soul, true);
    // The effect is set to play on waking but switched off at once, so it stays quiet until
    // something activates it.
    soul->SetActive(false);

    // The remaining references are filled in here, after the parts they point to exist; the saw,
    // wheels and weapons were stored above as they were built.
    car->_mainParent = details;
    car->_soulParticle = soul;
    car->_positionParent = slots;
    car->detectedParent = detection;
    car->body = body;
    car->mainPlayer = design.player;
    car->removedObjectParent = removed;
    car->frameCollider = frame;
    car->detCollider = second;
    car->criticalCanvas = CarOverlays::BuildCriticalBanner(scene, *body);
    car->thisname = design.displayName;
    car->ExpParticle = design.explosion;
    car->damageCanvas = CarOverlays::BuildDamagePopUp(scene, *body);
    car->_caruimanager = healthBar;
    car->_healthparticle = BuildHealEffect(scene, *body);
    // Used for a player with more than seven health purchases: the seventh's values.
    car->fakeMinusHealth = 0;
    car->_minCount = 100;
    return root;
}

}  // namespace game::cars
