/*
 * Turns a flat list of renderers into per-bucket ranges of instance data. Add, Remove and
 * MarkDirty only set a flag; the next Gather regroups once, however many changes came before it,
 * then culls each member and packs the visible ones. Renderers and buckets are held by raw
 * pointer, so a renderer must be removed before it is destroyed.
 */
#include "platform/render/InstanceBatcher.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/WorldBounds.h"

namespace engine {

void InstanceBatcher::Add(MeshRenderer& renderer) {
    renderer.batchIndex_ = static_cast<int>(renderers_.size());
    renderers_.push_back(&renderer);
    dirty_ = true;
}

void InstanceBatcher::Remove(MeshRenderer& renderer) {
    const int index = renderer.batchIndex_;
    if (index < 0 || index >= static_cast<int>(renderers_.size()) || renderers_[index] != &renderer) return;
    // The last renderer fills the gap, which keeps removal constant-time but changes the order.
    // The index is reset to -1 only afterwards, so removing the last renderer itself also works.
    renderers_[index] = renderers_.back();
    renderers_[index]->batchIndex_ = index;
    renderers_.pop_back();
    renderer.batchIndex_ = -1;
    dirty_ = true;
}

InstanceBucket& InstanceBatcher::BucketFor(const Mesh* mesh, const Material* material) {
    for (InstanceBucket& b : buckets_) {
        if (b.mesh == mesh && b.material == material) return b;
    }
    InstanceBucket& b = buckets_.emplace_back();
    b.mesh = mesh;
    b.material = material;
    return b;
}

void InstanceBatcher::Regroup() {
    for (InstanceBucket& b : buckets_) b.members.clear();
    for (MeshRenderer* r : renderers_) {
        if (!r->isActiveAndEnabled() || !r->mesh()) continue;
        BucketFor(r->mesh(), r->sharedMaterial().get()).members.push_back(r);
    }
    // Buckets whose material is gone would keep a dangling key; drop every empty one.
    std::erase_if(buckets_, [](const InstanceBucket& b) { return b.members.empty(); });
    dirty_ = false;
    ++regroupCount_;
}

void InstanceBatcher::Gather(const Frustum* frustum) {
    if (dirty_) Regroup();
    instances_.clear();
    for (InstanceBucket& b : buckets_) {
        b.firstInstance = static_cast<uint32_t>(instances_.size());
        // Read afresh on each call, so a colour change needs no regrouping.
        const Color color = b.members.front()->sharedMaterial()->color;
        const Bounds& local = b.mesh->bounds();
        for (const MeshRenderer* r : b.members) {
            const Matrix4& model = r->transform().localToWorld();
            if (frustum && !frustum->Intersects(WorldBounds(local, model))) continue;
            instances_.push_back({model, color});
        }
        // With 3 and then 2 visible members, two buckets get the ranges 0 to 2 and 3 to 4; a fully
        // culled bucket stays with a count of 0.
        b.instanceCount = static_cast<uint32_t>(instances_.size()) - b.firstInstance;
    }
}

}  // namespace engine
