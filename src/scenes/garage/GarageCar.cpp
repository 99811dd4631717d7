/*
 * Builds the garage's turntable, the voxel car on it and the car's hidden parts. Everything hangs
 * under the stand, so turning the stand turns it all. The voxel list is used twice, to place the
 * blocks and to measure the box that the parts are fitted around, so the parts follow the shape if
 * it changes.
 */
#include "scenes/garage/GarageCar.h"

#include <vector>

#include "platform/render/Material.h"
#include "platform/render/MergedRenderGroup.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/SceneBasics.h"
#include "scenes/cars/CarPaint.h"
#include "scenes/cars/CarTemplates.h"
#include "scenes/cars/VoxelCarShape.h"

namespace game::garage {

using engine::Entity;
using engine::Vector3;

namespace {

// The box starts at the first voxel, so the origin is not drawn in when no block is there. An
// empty list gives a box around the origin. Positions are block centres, hence the final widening
// by a cube's edge.
engine::Bounds BoundsOf(const std::vector<cars::Voxel>& voxels) {
    engine::Bounds bounds(voxels.empty() ? Vector3(0) : voxels.front().position, Vector3(0));
    for (const cars::Voxel& v : voxels) bounds.Encapsulate(v.position);
    bounds.Expand(cars::VoxelCarShape::kCubeSize);
    return bounds;
}

}  // namespace

GarageCarSet GarageCar::Build(engine::Scene& scene, Vector3 position) {
    GarageCarSet set;
    set.stand = scene.CreateEntity("Stand");
    set.stand->transform().SetPosition(position);
    set.stand->transform().SetRotation(engine::math::Euler(0, kStandYaw, 0));
    // Centred at -0.1 and 0.2 thick, so its top is at y = 0, where the car rests.
    SceneBasics::Box(scene, "Turntable", set.stand, {0, -0.1f, 0}, {4.2f, 0.2f, 4.2f}, {0.25f, 0.27f, 0.32f, 1},
                     SceneBasics::Solid::None);

    set.car = scene.CreateEntity("GarageCar", set.stand);
    // A three-quarter view of the car while the stand rests side-on.
    set.car->transform().SetLocalRotation(engine::math::Euler(0, kCarYaw, 0));
    const std::vector<cars::Voxel> voxels =
        cars::VoxelCarShape::Build(cars::CarShape::Coupe, cars::CarTemplates::kPlayerDetails);
    const cars::CarPaint paint = cars::CarPaint::Make(0);
    Entity* model = scene.CreateEntity("Model", set.car);
    model->Add<engine::MergedRenderGroup>();
    const Vector3 cube(cars::VoxelCarShape::kCubeSize);
    for (size_t i = 0; i < voxels.size(); ++i) {
        Entity* block = scene.CreateEntity("Cube", model);
        block->transform().SetLocalPosition(voxels[i].position);
        block->transform().SetLocalScale(cube);
        auto* renderer = block->Add<engine::MeshRenderer>();
        renderer->SetMesh("Cube");
        const cars::PaintSlot slot = voxels[i].paint;
        // Blocks of one slot share a material instead of each getting its own. Anything that is
        // neither Body nor Trim gets the accent.
        renderer->SetSharedMaterial(slot == cars::PaintSlot::Body   ? paint.body
                                    : slot == cars::PaintSlot::Trim ? paint.trim
                                                                    : paint.accent);
    }
    // The parts go beside Model, not under it, which keeps them out of the merged group's entity.
    // Model has no offset of its own, so the voxels' box is also right in the car's space.
    set.parts = CarPartModels::Build(scene, *set.car, BoundsOf(voxels));
    return set;
}

}  // namespace game::garage
