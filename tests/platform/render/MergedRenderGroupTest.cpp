/*
 * Checks a group that merges the cubes below its entity into one mesh and leaves out faces hidden
 * between neighbours. Preparing a frame brings the group up to date, and its counters show what
 * was built and how often. A child is drawn either by the group or by the instance batcher, so
 * several tests look at both sides when a child or the group itself changes.
 */
#include <gtest/gtest.h>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/render/MergedRenderGroup.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace engine {
namespace {

class MergedRenderGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Entity* container = world.scene().CreateEntity("Details");
        container->transform().SetPosition({5, 0, 2});
        // The container is moved and turned, so merging has to work in its local space; in world
        // space the cubes are not aligned with the axes.
        container->transform().SetRotation(math::Euler(0, 30, 0));
        group = container->Add<MergedRenderGroup>();
    }
    MeshRenderer* AddCube(const Vector3& local, const Vector3& scale = Vector3(1)) {
        Entity* e = world.scene().CreateEntity("Cube", &group->entity());
        e->transform().SetLocalPosition(local);
        e->transform().SetLocalScale(scale);
        auto* r = e->Add<MeshRenderer>();
        r->SetSharedMaterial(grey);
        return r;
    }
    void Prepare() { world.System<RenderSystem>().PrepareFrame(nullptr); }

    World world;
    MergedRenderGroup* group = nullptr;
    std::shared_ptr<Material> grey = Material::Create("Grey", Color::Rgb(0.5f, 0.5f, 0.5f));
};

TEST_F(MergedRenderGroupTest, HidesFacesBetweenTouchingCubes) {
    struct Case {
        const char* name;
        std::vector<std::pair<Vector3, Vector3>> cubes;  // local position, scale
        // Faces left after hiding, out of 6 for each cube.
        int faces;
    };
    // Each pair of equal cubes that touch hides two faces: a row of three has 18 - 2 * 2 = 14, and
    // the 2x2x2 block has 12 touching pairs, so 48 - 24 = 24. A gap of 0.01 hides nothing, and
    // neither does contact between cubes of different sizes.
    const Case cases[] = {
        {"one cube", {{{0, 0, 0}, {1, 1, 1}}}, 6},
        {"two side by side", {{{0, 0, 0}, {1, 1, 1}}, {{1, 0, 0}, {1, 1, 1}}}, 10},
        {"small cubes side by side", {{{0, 0, 0}, {0.1f, 0.1f, 0.1f}}, {{0, 0.1f, 0}, {0.1f, 0.1f, 0.1f}}}, 10},
        {"row of three", {{{0, 0, 0}, {1, 1, 1}}, {{0, 0, 1}, {1, 1, 1}}, {{0, 0, 2}, {1, 1, 1}}}, 14},
        {"gap between", {{{0, 0, 0}, {1, 1, 1}}, {{1.01f, 0, 0}, {1, 1, 1}}}, 12},
        {"different sizes touching", {{{0, 0, 0}, {1, 1, 1}}, {{0.75f, 0, 0}, {0.5f, 0.5f, 0.5f}}}, 12},
        {"2x2x2 block", {}, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes a fresh container and points `group` at it for each case. Earlier groups stay in
        // the world, but the counts below are read from the current group alone.
        SetUp();
        auto cubes = c.cubes;
        if (cubes.empty()) {
            // The three bits of i are the x, y and z of a corner; i = 5 gives (1, 0, 1).
            for (int i = 0; i < 8; ++i) cubes.push_back({Vector3(i & 1, (i >> 1) & 1, (i >> 2) & 1), Vector3(1)});
        }
        for (const auto& [position, scale] : cubes) AddCube(position, scale);
        Prepare();
        EXPECT_EQ(group->faceCount(), c.faces);
        EXPECT_EQ(group->faceCount() + group->hiddenFaceCount(), static_cast<int>(cubes.size()) * 6);
        EXPECT_EQ(group->mesh().triangleCount(), static_cast<size_t>(c.faces) * 2);
    }
}

TEST_F(MergedRenderGroupTest, RebuildsOnlyOnChange) {
    MeshRenderer* a = AddCube({0, 0, 0});
    MeshRenderer* b = AddCube({1, 0, 0});
    AddCube({2, 0, 0});
    Prepare();
    ASSERT_EQ(group->rebuildCount(), 1);
    ASSERT_EQ(group->memberCount(), 3u);
    // Prepares one frame and compares the running total, so the expected numbers build up from
    // call to call and their order matters.
    auto expectRebuilds = [&](int count, const char* why) {
        Prepare();
        EXPECT_EQ(group->rebuildCount(), count) << why;
    };

    group->transform().SetPosition({9, 9, 9});
    grey->color = Color::Rgb(1, 0, 0);
    expectRebuilds(1, "moving the container or recolouring keeps the mesh");
    // The group draws its members, so none of them may be left with the batcher as well.
    EXPECT_EQ(world.System<RenderSystem>().batcher().rendererCount(), 0u);

    b->transform().SetLocalPosition({1, 0.5f, 0});
    expectRebuilds(2, "a child moved relative to the container");
    b->SetEnabled(false);
    expectRebuilds(3, "a child switched off");
    // With the middle cube off, the outer two no longer touch, and all 2 * 6 faces show.
    EXPECT_EQ(group->faceCount(), 12);
    b->SetEnabled(true);
    expectRebuilds(4, "switched back on");
    a->SetSharedMaterial(Material::Create("Red"));
    expectRebuilds(5, "material changed");
    // The mesh is split by material: one part for grey and one for the new red.
    EXPECT_EQ(group->subMeshMaterials().size(), 2u);

    b->entity().SetParent(nullptr);
    expectRebuilds(6, "a child was knocked off");
    EXPECT_EQ(group->memberCount(), 2u);
    EXPECT_EQ(world.System<RenderSystem>().batcher().rendererCount(), 1u) << "drawn instanced now";
    b->entity().SetParent(&group->entity());
    expectRebuilds(7, "and given back");
    EXPECT_EQ(world.System<RenderSystem>().batcher().rendererCount(), 0u);
    // The same number a second time: a frame without changes must not rebuild.
    expectRebuilds(7, "nothing changed");
}

TEST_F(MergedRenderGroupTest, DisabledGroupHandsChildrenToTheBatcher) {
    AddCube({0, 0, 0});
    AddCube({1, 0, 0});
    Prepare();
    // Switching the group off must release its members to the batcher, or the cubes would not be
    // drawn at all; switching it on has to take them back, or they would be drawn twice.
    group->SetEnabled(false);
    Prepare();
    EXPECT_EQ(group->memberCount(), 0u);
    EXPECT_EQ(world.System<RenderSystem>().batcher().instances().size(), 2u);
    group->SetEnabled(true);
    Prepare();
    EXPECT_EQ(group->memberCount(), 2u);
    EXPECT_EQ(world.System<RenderSystem>().batcher().instances().size(), 0u);
}

}  // namespace
}  // namespace engine
