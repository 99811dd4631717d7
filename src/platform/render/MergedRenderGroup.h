#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/MergedMeshBuilder.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshRenderer;
class RenderSystem;

// Marks an entity whose direct children keep still relative to it (a car's attached
// details). Their mesh renderers are drawn as one cached mesh, with the faces between
// touching cubes removed, at this entity's world matrix. The mesh is rebuilt only when a
// child leaves or joins, moves relative to this entity, changes mesh or material, or is
// switched on or off; colour changes of the materials show without a rebuild. While the
// component is disabled its children are drawn instanced instead.
class MergedRenderGroup : public Component {
public:
    MergedRenderGroup() = default;
    MergedRenderGroup(const MergedRenderGroup& other) : Component(other) {}

    // Rebuilds the mesh if anything changed since the last call; true if it did.
    bool Refresh();

    const Mesh& mesh() const { return mesh_; }
    // The material of each sub-mesh of mesh().
    const std::vector<std::shared_ptr<Material>>& subMeshMaterials() const { return subMeshMaterials_; }
    size_t memberCount() const { return members_.size(); }
    int rebuildCount() const { return rebuildCount_; }
    int faceCount() const { return builder_.faceCount(); }
    int hiddenFaceCount() const { return builder_.hiddenFaceCount(); }
    // World box of the merged mesh (as of the last Refresh).
    Bounds bounds() const;

protected:
    void OnAttach() override;
    void OnDetach() override;
    void OnActiveChanged(bool active) override;

private:
    friend class RenderSystem;
    struct Member {
        MeshRenderer* renderer;
        uint64_t localStamp;
    };

    void AddMember(MeshRenderer& renderer);
    void RemoveMember(MeshRenderer& renderer);
    void MarkDirty() { dirty_ = true; }
    bool MembersMoved() const;
    void Rebuild();

    RenderSystem* system_ = nullptr;
    std::vector<Member> members_;
    bool dirty_ = true;
    int rebuildCount_ = 0;
    Mesh mesh_{"Merged"};
    MergedMeshBuilder builder_;
    std::vector<MergePart> parts_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<int> subMeshMaterialIndex_;
    std::vector<std::shared_ptr<Material>> subMeshMaterials_;
};

}  // namespace engine
