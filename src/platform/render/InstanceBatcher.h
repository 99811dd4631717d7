#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Frustum;
class Material;
class Mesh;
class MeshRenderer;

// What the GPU reads per drawn instance.
struct InstanceData {
    Matrix4 model;
    Color color;
};

// The renderers sharing one mesh and material: drawn with one instanced call.
struct InstanceBucket {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    std::vector<MeshRenderer*> members;
    // This frame's visible instances: a range of InstanceBatcher::instances().
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
};

// Groups the renderers drawn one by one into buckets by (mesh, material). The grouping is
// redone only after a change (a renderer added, removed, switched, or given another mesh or
// material); each frame only the visible members' matrices and colours are gathered.
class InstanceBatcher {
public:
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void MarkDirty() { dirty_ = true; }

    // Regroups if needed, then gathers the members inside `frustum` (all if nullptr).
    void Gather(const Frustum* frustum);

    const std::vector<InstanceBucket>& buckets() const { return buckets_; }
    const std::vector<InstanceData>& instances() const { return instances_; }
    size_t rendererCount() const { return renderers_.size(); }
    int regroupCount() const { return regroupCount_; }

private:
    void Regroup();
    InstanceBucket& BucketFor(const Mesh* mesh, const Material* material);

    std::vector<MeshRenderer*> renderers_;
    std::vector<InstanceBucket> buckets_;
    std::vector<InstanceData> instances_;
    bool dirty_ = true;
    int regroupCount_ = 0;
};

}  // namespace engine
