/*
 * Holds the mesh and material of one entity and tells the render system when either is replaced or
 * the component is switched on or off. OnAttach sets the system pointer and OnDetach clears it, so
 * a setter used on a detached renderer just stores its value.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WorldBounds.h"

namespace engine {

MeshRenderer::MeshRenderer() : mesh_(Mesh::Cube()), material_(DefaultMaterial()) { SetFamily(FamilyTagOf<MeshRenderer>()); }

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), mesh_(other.mesh_), material_(other.material_) {}

const std::shared_ptr<Material>& MeshRenderer::DefaultMaterial() {
    static const std::shared_ptr<Material> material = Material::Create("Default-Material");
    return material;
}

void MeshRenderer::SetMesh(const Mesh* mesh) {
    if (mesh == mesh_) return;
    mesh_ = mesh;
    NotifyChanged();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (!material) material = DefaultMaterial();
    // Cleared before the equality test, so that handing back the renderer's own instance makes it
    // count as shared, and the next material() call makes a new copy.
    ownsInstance_ = false;
    if (material == material_) return;
    material_ = std::move(material);
    NotifyChanged();
}

Material* MeshRenderer::material() {
    // A copied renderer starts with this flag false, so its first call here parts it from an
    // instance it took over from its source.
    if (!ownsInstance_) {
        material_ = material_->CreateInstance();
        ownsInstance_ = true;
        NotifyChanged();
    }
    return material_.get();
}

Bounds MeshRenderer::bounds() const {
    if (!mesh_) return Bounds(transform().position(), Vector3(0));
    return WorldBounds(mesh_->bounds(), transform().localToWorld());
}

void MeshRenderer::NotifyChanged() {
    if (system_) system_->RendererChanged(*this);
}

void MeshRenderer::OnAttach() {
    system_ = &world().System<RenderSystem>();
    system_->Register(*this);
}

void MeshRenderer::OnDetach() {
    if (system_) system_->Unregister(*this);
    system_ = nullptr;
}

void MeshRenderer::OnActiveChanged(bool) { NotifyChanged(); }

}  // namespace engine
