/*
 * Toggles mesh renderers without changing whether entities are active, so scripts on a hidden part
 * can keep running; the child variants all go through Set.
 */
#include "garage/PartRenderers.h"

#include "platform/core/Entity.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void PartRenderers::Set(engine::Entity* entity, bool on) {
    if (auto* renderer = entity ? entity->Get<engine::MeshRenderer>() : nullptr) renderer->SetEnabled(on);
}

void PartRenderers::SetChild(engine::Entity* entity, int index, bool on) {
    // Only the upper bound is tested, so callers must pass an index of zero or more.
    if (entity && index < entity->childCount()) Set(entity->child(index), on);
}

void PartRenderers::SetChildren(engine::Entity* entity, bool on) {
    if (!entity) return;
    for (int i = 0; i < entity->childCount(); ++i) Set(entity->child(i), on);
}

bool PartRenderers::HasChildren(const engine::Entity* entity) { return entity && entity->childCount() > 0; }

}  // namespace game
