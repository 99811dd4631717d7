/*
 * Builds each level of saw, gun, side plate and wheel shield from plain cylinders and cubes placed
 * around the car's box, and leaves them all hidden. Most sizes grow with the level. Levels count
 * from 1 while the lists and the material arrays count from 0, so raising a level count also needs
 * another material in the matching array. All parts are children of `body`, so their positions are
 * in its space.
 */
#include "scenes/garage/CarPartModels.h"

#include <array>
#include <memory>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "scenes/SceneBasics.h"

namespace game::garage {

using engine::Entity;
using engine::Vector3;

namespace {

std::shared_ptr<engine::Material> Paint(const char* name, engine::Color color) {
    return engine::Material::Create(name, color);
}

}  // namespace

CarParts CarPartModels::Build(engine::Scene& scene, Entity& body, const engine::Bounds& car) {
    // The materials are static: the first call creates them and later calls reuse them.
    static const std::array<std::shared_ptr<engine::Material>, 3> kSaw = {
        Paint("SawSteel", engine::Color::Rgb(0.75f, 0.77f, 0.8f)),
        Paint("SawRed", engine::Color::Rgb(0.85f, 0.25f, 0.2f)),
        Paint("SawGold", engine::Color::Rgb(0.95f, 0.75f, 0.2f)),
    };
    static const std::array<std::shared_ptr<engine::Material>, 2> kArmour = {
        Paint("ArmourSteel", engine::Color::Rgb(0.35f, 0.37f, 0.42f)),
        Paint("ArmourRed", engine::Color::Rgb(0.7f, 0.2f, 0.18f)),
    };
    static const auto kHub = Paint("SawHub", engine::Color::Rgb(0.2f, 0.2f, 0.22f));

    CarParts parts;
    const Vector3 lo = car.min(), hi = car.max(), ext = car.extents;
    for (int level = 1; level <= kFrontLevels; ++level) {
        // Diameters are 0.8, 1.0 and 1.2 for levels 1 to 3. Adding half the diameter to hi.z and
        // taking off 0.05 sinks the rear edge slightly into the car's front, whatever the size.
        const float size = 0.6f + 0.2f * static_cast<float>(level);
        Entity* saw = SceneBasics::Drawn(scene, body, level == 1 ? "Saw" : "Saw" + std::to_string(level), "Cylinder",
                                         {0, 0.35f, hi.z + size / 2 - 0.05f}, {size, 0.05f, size}, kSaw[level - 1]);
        auto* box = saw->Add<engine::BoxCollider>();
        box->SetTrigger(true);
        // The hub lives in the saw's scaled space: the saw's y scale is 0.05, so the offset of 1.5
        // comes out as 0.075.
        if (level > 1) SceneBasics::Drawn(scene, *saw, "Hub", "Cylinder", {0, 1.5f, 0}, {0.3f, 1.5f, 0.3f}, kHub);
        saw->SetActive(false);
        parts.frontArmors.emplace_back(saw);
    }
    for (int level = 1; level <= kOtherLevels; ++level) {
        const float k = static_cast<float>(level);
        // Level 1 measures 0.2 x 0.18 x 0.75 and level 2 0.28 x 0.24 x 0.9. The height follows the
        // roof, hi.y.
        Entity* gun =
            SceneBasics::Drawn(scene, body, "Gun" + std::to_string(level), "Cube", {0, hi.y + 0.08f * k, lo.z * 0.2f},
                               {0.12f + 0.08f * k, 0.12f + 0.06f * k, 0.6f + 0.15f * k}, kArmour[level - 1]);
        gun->SetActive(false);
        parts.guns.emplace_back(gun);

        // The left plate is placed from ext.x alone, so the box has to be centred on x = 0. For
        // ext.x = 1 and level 1 the pair's centres are 2.1 apart, which is 42 in units of the 0.05
        // thick plate.
        const Vector3 plate{0.05f * k, 0.35f + 0.08f * k, car.size().z * 0.6f};
        Entity* side = SceneBasics::Drawn(scene, body, "SideArmor" + std::to_string(level), "Cube",
                                          {-ext.x - 0.05f * k, 0.45f, car.center.z}, plate, kArmour[level - 1]);
        // The right plate is a child, so one switch shows the pair; scaled in the left plate's space.
        SceneBasics::Drawn(scene, *side, "Right", "Cube", {(2 * ext.x + 0.1f * k) / plate.x, 0, 0}, Vector3(1),
                           kArmour[level - 1]);
        side->SetActive(false);
        parts.sideArmors.emplace_back(side);

        // Only the height grows with the level, 0.12 then 0.16. Width and distance from the car
        // stay fixed, so the right piece's offset has no level in it.
        const Vector3 fender{0.12f, 0.08f + 0.04f * k, car.size().z * 0.85f};
        Entity* shields = SceneBasics::Drawn(scene, body, "WheelShields" + std::to_string(level), "Cube",
                                             {-ext.x - 0.05f, 0.42f, car.center.z}, fender, kArmour[level - 1]);
        SceneBasics::Drawn(scene, *shields, "Right", "Cube", {(2 * ext.x + 0.1f) / fender.x, 0, 0}, Vector3(1),
                           kArmour[level - 1]);
        shields->SetActive(false);
        parts.wheels.emplace_back(shields);
    }
    return parts;
}

}  // namespace game::garage
