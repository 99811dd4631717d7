#pragma once
#include <memory>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/render/Material.h"

namespace game {

// The car paint, on a car's detail container: before the first frame every direct child is
// sorted by its material's name ("Material.001", "Material.002", anything else) and given
// _material1, _material2 or _material3. The colour of _material1 is the car's colour, read
// by the trails, the off-screen indicator and the results list. Children without a mesh
// renderer are skipped (one warning per container).
class MaterialChange final : public engine::Script {
public:
    std::shared_ptr<engine::Material> _material1;
    std::shared_ptr<engine::Material> _material2;
    std::shared_ptr<engine::Material> _material3;
    std::vector<engine::Ref<engine::Entity>> defaultMaterialList;
    std::vector<engine::Ref<engine::Entity>> material1List;
    std::vector<engine::Ref<engine::Entity>> material2List;

    void OnStart() override;

    void Fields(engine::FieldVisitor& v) override {
        v("defaultMaterialList", defaultMaterialList);
        v("material1List", material1List);
        v("material2List", material2List);
    }

private:
    // Lists each child by its material's name and paints it with that list's material.
    void SortChildren();
};

}  // namespace game
