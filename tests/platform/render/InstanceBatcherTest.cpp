/*
 * Checks how mesh renderers are gathered into buckets that share a mesh and a material, and the
 * per-instance data that goes with them. Tests change the scene, prepare a frame through Buckets()
 * and compare the bucket sizes. The batcher's regroup counter then tells whether the grouping was
 * rebuilt or reused. The batcher's state is brought up to date by preparing a frame, so results
 * must be read after that.
 */
#include <gtest/gtest.h>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/render/InstanceBatcher.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace engine {
namespace {

class InstanceBatcherTest : public ::testing::Test {
protected:
    MeshRenderer* AddRenderer(const char* mesh, const std::shared_ptr<Material>& material) {
        Entity* e = world.scene().CreateEntity("Flying");
        auto* r = e->Add<MeshRenderer>();
        r->SetMesh(mesh);
        r->SetSharedMaterial(material);
        return r;
    }
    // Bucket sizes keyed by "mesh/material".
    std::map<std::string, uint32_t> Buckets() {
        RenderSystem& system = world.System<RenderSystem>();
        system.PrepareFrame(nullptr);
        std::map<std::string, uint32_t> out;
        for (const InstanceBucket& b : system.batcher().buckets()) {
            // Plain assignment, not a sum: if one mesh and material pair were split over two
            // buckets, the count would come out too small and the comparison would fail. An empty
            // bucket that was kept would show up as a 0 entry.
            out[b.mesh->name() + "/" + b.material->name] = b.instanceCount;
        }
        return out;
    }
    // Does not prepare a frame itself, so call Buckets() first to have the latest changes counted.
    int Regroups() { return world.System<RenderSystem>().batcher().regroupCount(); }

    World world;
    std::shared_ptr<Material> red = Material::Create("Red", Color::Rgb(1, 0, 0));
    std::shared_ptr<Material> blue = Material::Create("Blue", Color::Rgb(0, 0, 1));
};

TEST_F(InstanceBatcherTest, GroupsByMeshAndMaterial) {
    for (int i = 0; i < 3; ++i) AddRenderer("Cube", red);
    AddRenderer("Cube", blue);
    AddRenderer("Sphere", red);
    using Map = std::map<std::string, uint32_t>;
    EXPECT_EQ(Buckets(), (Map{{"Cube/Red", 3}, {"Cube/Blue", 1}, {"Sphere/Red", 1}}));
    const auto& instances = world.System<RenderSystem>().batcher().instances();
    // The instances of all buckets share one array: 3 + 1 + 1 = 5.
    ASSERT_EQ(instances.size(), 5u);
}

TEST_F(InstanceBatcherTest, RegroupsOnlyAfterAChange) {
    MeshRenderer* a = AddRenderer("Cube", red);
    MeshRenderer* b = AddRenderer("Cube", red);
    using Map = std::map<std::string, uint32_t>;
    Buckets();
    // Taken after a first preparation, so the initial grouping is not counted as a change.
    const int before = Regroups();
    a->transform().SetPosition({3, 0, 0});
    EXPECT_EQ(Buckets(), (Map{{"Cube/Red", 2}}));
    EXPECT_EQ(Regroups(), before) << "moving is not a change of grouping";

    a->SetEnabled(false);
    EXPECT_EQ(Buckets(), (Map{{"Cube/Red", 1}}));
    b->entity().SetActive(false);
    EXPECT_EQ(Buckets(), Map{});
    a->SetEnabled(true);
    b->entity().SetActive(true);
    EXPECT_EQ(Buckets(), (Map{{"Cube/Red", 2}}));

    b->SetSharedMaterial(blue);
    EXPECT_EQ(Buckets(), (Map{{"Cube/Red", 1}, {"Cube/Blue", 1}}));
    // material() gives this renderer its own copy, named "Red (Instance)". The renderer therefore
    // leaves the shared bucket, and the new colour does not reach `red`.
    a->material()->color = Color::Rgb(0, 1, 0);
    EXPECT_EQ(Buckets(), (Map{{"Cube/Red (Instance)", 1}, {"Cube/Blue", 1}}));
    EXPECT_EQ(red->color, Color::Rgb(1, 0, 0)) << "the shared material is untouched";

    const int afterChanges = Regroups();
    Destroy(&b->entity());
    // Runs a frame so that the destruction has been carried out before the buckets are read. The
    // destroyed entity was the last user of blue, so that bucket must vanish, at the cost of
    // exactly one regroup.
    world.RunFrame(0.02f);
    EXPECT_EQ(Buckets(), (Map{{"Cube/Red (Instance)", 1}}));
    EXPECT_EQ(Regroups(), afterChanges + 1);
}

TEST_F(InstanceBatcherTest, InstancesCarryMatrixAndColour) {
    MeshRenderer* r = AddRenderer("Cube", blue);
    r->transform().SetPosition({1, 2, 3});
    Buckets();
    const InstanceData& d = world.System<RenderSystem>().batcher().instances().at(0);
    // Matrices are stored by column, and column 3 holds the translation.
    EXPECT_EQ(Vector3(d.model[3]), Vector3(1, 2, 3));
    EXPECT_EQ(d.color, blue->color);
    blue->color = Color::Rgb(0, 1, 1);
    Buckets();
    // Fetched again instead of read through `d`, since preparing a frame may refill the array that
    // `d` points into.
    EXPECT_EQ(world.System<RenderSystem>().batcher().instances().at(0).color, blue->color);
}

}  // namespace
}  // namespace engine
