#include "cosmetics/MaterialChange.h"

#include <algorithm>
#include <array>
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
    std::vector<engine::Ref<engine::Entity>>* lists[] = {&material1List, &material2List, &defaultMaterialList};
    const std::shared_ptr<engine::Material>* paints[] = {&_material1, &_material2, &_material3};
    for (auto* list : lists) list->reserve(list->size() + children);
    // A car's blocks share a few materials: each is named once, not once a block.
    struct Sorted {
        const engine::Material* material;
        size_t list;
    };
    std::array<Sorted, 4> seen{};
    size_t seenCount = 0;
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
        const auto known = std::find_if(seen.begin(), seen.begin() + seenCount,
                                        [material](const Sorted& s) { return s.material == material; });
        size_t sort = 0;
        if (known != seen.begin() + seenCount) {
            sort = known->list;
        } else {
            sort = IsNamed(*material, "Material.001") ? 0 : IsNamed(*material, "Material.002") ? 1 : 2;
            if (seenCount < seen.size()) seen[seenCount++] = {material, sort};
        }
        lists[sort]->emplace_back(child);
        if (*paints[sort]) renderer->SetSharedMaterial(*paints[sort]);
    }
}

}  // namespace game
