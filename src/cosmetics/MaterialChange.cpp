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

// The lists start empty (they are filled here), so each child is painted as it is sorted: one
// walk over a car's hundreds of blocks instead of a second one through the lists.
void MaterialChange::OnStart() { SortChildren(); }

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
        const bool first = IsNamed(*material, "Material.001");
        const bool second = !first && IsNamed(*material, "Material.002");
        auto& list = first ? material1List : second ? material2List : defaultMaterialList;
        const auto& paint = first ? _material1 : second ? _material2 : _material3;
        list.emplace_back(child);
        if (paint) renderer->SetSharedMaterial(paint);
    }
}

}  // namespace game
