#include "cosmetics/MaterialChange.h"

#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

constexpr std::string_view kInstanceSuffix = " (Instance)";

// The renderer's own copy of a material is named after the shared one plus " (Instance)".
// Comparing against both spellings reads that name without making 700 copies per car.
bool IsNamed(const engine::Material& material, std::string_view name) {
    std::string_view actual = material.name;
    if (actual == name) return true;
    return actual.size() == name.size() + kInstanceSuffix.size() && actual.starts_with(name) &&
           actual.ends_with(kInstanceSuffix);
}

}  // namespace

void MaterialChange::OnStart() {
    SortChildren();
    Paint(material1List, _material1);
    Paint(material2List, _material2);
    Paint(defaultMaterialList, _material3);
}

void MaterialChange::SortChildren() {
    bool warned = false;
    const size_t children = static_cast<size_t>(entity().childCount());
    for (auto* list : {&material1List, &material2List, &defaultMaterialList}) list->reserve(list->size() + children);
    for (int i = 0; i < entity().childCount(); ++i) {
        engine::Entity* child = entity().child(i);
        engine::MeshRenderer* renderer = child->Get<engine::MeshRenderer>();
        const engine::Material* material = renderer ? renderer->sharedMaterial().get() : nullptr;
        if (!material) {
            if (!warned) {
                engine::Log::Warning("MaterialChange on '" + entity().name() + "': child '" + child->name() +
                                     "' has no mesh renderer and is left unpainted");
                warned = true;
            }
            continue;
        }
        if (IsNamed(*material, "Material.001")) {
            material1List.emplace_back(child);
        } else if (IsNamed(*material, "Material.002")) {
            material2List.emplace_back(child);
        } else {
            defaultMaterialList.emplace_back(child);
        }
    }
}

void MaterialChange::Paint(const std::vector<engine::Ref<engine::Entity>>& list,
                           const std::shared_ptr<engine::Material>& material) {
    if (!material) return;
    for (const engine::Ref<engine::Entity>& ref : list) {
        engine::Entity* e = ref.get();
        engine::MeshRenderer* renderer = e ? e->Get<engine::MeshRenderer>() : nullptr;
        if (renderer) renderer->SetSharedMaterial(material);
    }
}

}  // namespace game
