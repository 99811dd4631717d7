/*
 * Folds the meshes of several renderers into one mesh and keeps it until a member changes. Adding
 * or removing a member, or a call to MarkDirty, sets a flag. Refresh checks that flag and then the
 * members' transform stamps, and runs Rebuild only when one of them shows a change. Rebuild turns
 * the drawable members into parts with material numbers, from which the builder fills the mesh.
 */
#include "platform/render/MergedRenderGroup.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WorldBounds.h"

namespace engine {

void MergedRenderGroup::OnAttach() {
    system_ = &world().System<RenderSystem>();
    system_->Register(*this);
}

void MergedRenderGroup::OnDetach() {
    if (system_) system_->Unregister(*this);
    system_ = nullptr;
}

void MergedRenderGroup::OnActiveChanged(bool) {
    if (system_) system_->GroupSwitched();
}

void MergedRenderGroup::AddMember(MeshRenderer& renderer) {
    renderer.group_ = this;
    renderer.groupIndex_ = static_cast<int>(members_.size());
    members_.push_back({&renderer, renderer.transform().localStamp()});
    dirty_ = true;
}

void MergedRenderGroup::RemoveMember(MeshRenderer& renderer) {
    const int index = renderer.groupIndex_;
    if (index < 0 || index >= static_cast<int>(members_.size()) || members_[index].renderer != &renderer) return;
    // The last member fills the gap, so removal is quick but changes the order: removing A from A,
    // B, C leaves C, B, and C's index becomes 0. If the removed member is itself the last, the
    // next line writes its own index, so the reset to -1 has to come afterwards.
    members_[index] = members_.back();
    members_[index].renderer->groupIndex_ = index;
    members_.pop_back();
    renderer.group_ = nullptr;
    renderer.groupIndex_ = -1;
    dirty_ = true;
}

bool MergedRenderGroup::MembersMoved() const {
    for (const Member& m : members_) {
        if (m.renderer->transform().localStamp() != m.localStamp) return true;
    }
    return false;
}

bool MergedRenderGroup::Refresh() {
    if (!dirty_ && !MembersMoved()) return false;
    Rebuild();
    return true;
}

void MergedRenderGroup::Rebuild() {
    parts_.clear();
    materials_.clear();
    for (Member& m : members_) {
        // Stamped before the skip below, so that an inactive member that has moved does not cause
        // a rebuild on every Refresh.
        m.localStamp = m.renderer->transform().localStamp();
        const MeshRenderer& r = *m.renderer;
        if (!r.isActiveAndEnabled() || !r.mesh()) continue;
        auto found = std::find(materials_.begin(), materials_.end(), r.sharedMaterial());
        if (found == materials_.end()) found = materials_.insert(materials_.end(), r.sharedMaterial());
        const Transform& t = r.transform();
        const Matrix4 local = glm::translate(Matrix4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                              glm::scale(Matrix4(1), t.localScale());
        parts_.push_back({r.mesh(), local, static_cast<int>(found - materials_.begin())});
    }
    builder_.Build(parts_, static_cast<int>(materials_.size()), mesh_, subMeshMaterialIndex_);
    subMeshMaterials_.clear();
    for (int index : subMeshMaterialIndex_) subMeshMaterials_.push_back(materials_[index]);
    dirty_ = false;
    ++rebuildCount_;
}

Bounds MergedRenderGroup::bounds() const { return WorldBounds(mesh_.bounds(), transform().localToWorld()); }

}  // namespace engine
