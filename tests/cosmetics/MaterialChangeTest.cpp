/*
 * Builds a container of cubes whose material names differ, then checks which of the three lists
 * MaterialChange puts each cube in and which material it ends up with. PaintRig makes the cubes
 * through Detail and adds the component through Attach last, once the container has its children.
 * Painting is judged by the shared material pointer after a step, so it means swapping the
 * material object and not just tinting it.
 */
#include "cosmetics/MaterialChange.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace {

using game::MaterialChange;

struct PaintRig {
    MaterialChange* paint = nullptr;
    std::shared_ptr<engine::Material> first = engine::Material::Create("Red", engine::Color::Rgb(1, 0, 0));
    std::shared_ptr<engine::Material> second = engine::Material::Create("Dark", engine::Color::Rgb(0.1f, 0.1f, 0.1f));
    std::shared_ptr<engine::Material> third = engine::Material::Create("Grey", engine::Color::Rgb(0.5f, 0.5f, 0.5f));

    engine::Entity* Detail(engine::Scene& s, engine::Entity* parent, const std::string& name,
                           const std::string& material, bool ownCopy = false) {
        engine::Entity* e = s.CreateEntity(name, parent);
        auto* renderer = e->Add<engine::MeshRenderer>();
        renderer->SetMesh("Cube");
        renderer->SetSharedMaterial(engine::Material::Create(material));
        // Called only for its effect: the renderer swaps the shared material for a copy of its
        // own, the case that Cube.003 covers.
        if (ownCopy) renderer->material();
        return e;
    }
    void Attach(engine::Entity* container) {
        paint = container->Add<MaterialChange>();
        paint->_material1 = first;
        paint->_material2 = second;
        paint->_material3 = third;
    }
};

// Returns the raw pointer so that the checks compare identity; another material of the same colour
// would not pass. The entity must have a MeshRenderer, because the result of Get is used
// unchecked.
const engine::Material* MaterialOf(const engine::Entity* e) {
    return e->Get<engine::MeshRenderer>()->sharedMaterial().get();
}

TEST(MaterialChangeTest, SortsChildrenByMaterialNameAndPaintsEachGroup) {
    PaintRig rig;
    engine::Entity* a = nullptr;
    engine::Entity* b = nullptr;
    engine::Entity* c = nullptr;
    engine::Entity* d = nullptr;
    engine::Entity* e = nullptr;
    testing_support::TestWorld t([&](engine::Scene& s) {
        engine::Entity* container = s.CreateEntity("DetailContainer");
        a = rig.Detail(s, container, "Cube.000", "Material.001");
        b = rig.Detail(s, container, "Cube.001", "Material.002");
        c = rig.Detail(s, container, "Cube.002", "Body");
        d = rig.Detail(s, container, "Cube.003", "Material.002", true);
        // This name starts with Material.001 but belongs to the default group, so matching by
        // prefix alone would fail here.
        e = rig.Detail(s, container, "Cube.004", "Material.0011");
        rig.Attach(container);
    });
    t.Step();
    EXPECT_EQ(MaterialOf(a), rig.first.get());
    EXPECT_EQ(MaterialOf(b), rig.second.get());
    EXPECT_EQ(MaterialOf(c), rig.third.get());
    EXPECT_EQ(MaterialOf(d), rig.second.get()) << "a renderer's own copy keeps its material's name";
    EXPECT_EQ(MaterialOf(e), rig.third.get());
    // Stops the test on a wrong size, because the next line reads element 0.
    ASSERT_EQ(rig.paint->material1List.size(), 1u);
    EXPECT_EQ(rig.paint->material1List[0].get(), a);
    EXPECT_EQ(rig.paint->material2List.size(), 2u);
    EXPECT_EQ(rig.paint->defaultMaterialList.size(), 2u);
    EXPECT_EQ(rig.paint->material2List[1].get(), d) << "child order is kept";
}

TEST(MaterialChangeTest, ChildrenWithoutARendererAreSkippedWithOneWarning) {
    PaintRig rig;
    engine::Entity* painted = nullptr;
    engine::LogCapture log;
    testing_support::TestWorld t([&](engine::Scene& s) {
        engine::Entity* container = s.CreateEntity("DetailContainer");
        s.CreateEntity("Empty", container);
        s.CreateEntity("AlsoEmpty", container);
        painted = rig.Detail(s, container, "Cube.000", "Material.001");
        rig.Attach(container);
    });
    // Three frames, so that a warning repeated on each of them would push the count above 1.
    t.Step(3);
    EXPECT_EQ(MaterialOf(painted), rig.first.get());
    // The sum covers the default list too: the two empty children must not end up there merely
    // because they match no name.
    EXPECT_EQ(rig.paint->material1List.size() + rig.paint->material2List.size() +
                  rig.paint->defaultMaterialList.size(),
              1u);
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 1);
}

}  // namespace
