#pragma once
#include <memory>
#include <string_view>

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

class MergedRenderGroup;
class RenderSystem;
class Transform;

// Draws a mesh with a material at its entity's transform. Direct children of a
// MergedRenderGroup's entity are drawn as part of its merged mesh; all others are drawn
// instanced, one draw per (mesh, material).
class MeshRenderer : public Component {
public:
    // Found by tag: every detail of a car is looked up by its renderer.
    using FamilyRoot = MeshRenderer;

    MeshRenderer();
    // Copies mesh and material (the same shared material, or the same instance), not the
    // render system's bookkeeping.
    MeshRenderer(const MeshRenderer& other);

    const Mesh* mesh() const { return mesh_; }
    // nullptr or an unknown name draws nothing.
    void SetMesh(const Mesh* mesh);
    void SetMesh(std::string_view name) { SetMesh(Mesh::Find(name)); }

    // The material drawn: the shared one, or this renderer's own instance once material()
    // has been asked for.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy ("<name> (Instance)"), made on first use, to change freely.
    Material* material();

    // World-space box around the mesh.
    Bounds bounds() const;

    static const std::shared_ptr<Material>& DefaultMaterial();

protected:
    void OnAttach() override;
    void OnDetach() override;
    void OnActiveChanged(bool active) override;

private:
    friend class RenderSystem;
    friend class InstanceBatcher;
    friend class MergedRenderGroup;

    void NotifyChanged();

    const Mesh* mesh_;
    std::shared_ptr<Material> material_;
    bool ownsInstance_ = false;

    RenderSystem* system_ = nullptr;
    MergedRenderGroup* group_ = nullptr;
    const Transform* observedParent_ = nullptr;
    bool classified_ = false;
    int batchIndex_ = -1;
    int groupIndex_ = -1;
    int registryIndex_ = -1;
};

}  // namespace engine
