/*
 * Builds triangle meshes in CPU buffers and keeps a registry of named ones, which is filled with
 * the built-in shapes on first use. A builder calls Clear, adds vertices and then the triangles
 * that index them, closes a sub-mesh after each group of triangles, and calls Finish last. Until
 * Finish runs, the bounds and version still describe the previous shape.
 */
#include "platform/render/Mesh.h"

#include <cmath>

#include "platform/render/BuiltinMeshes.h"
#include "platform/render/GpuMesh.h"

namespace engine {
namespace {
std::vector<std::unique_ptr<Mesh>>& Registry() {
    static std::vector<std::unique_ptr<Mesh>> meshes = BuiltinMeshes::Create();
    return meshes;
}
}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)) {}
// Defined here because deleting the GPU copy through unique_ptr needs the complete GpuMesh type,
// which the header only declares.
Mesh::~Mesh() = default;

void Mesh::Clear() {
    vertices_.clear();
    indices_.clear();
    subMeshes_.clear();
}

uint32_t Mesh::AddVertex(const Vector3& position, const Vector3& normal) {
    vertices_.push_back({position, normal});
    return static_cast<uint32_t>(vertices_.size() - 1);
}

void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    // Our frame is left-handed on screen (x right, y up, z into it), so a triangle that is
    // counter-clockwise seen from its front has cross(b-a, c-a) pointing into it. Orient every
    // triangle by its vertex normals so that builders need not care about winding.
    const Vector3& pa = vertices_[a].position;
    const Vector3 face = glm::cross(vertices_[b].position - pa, vertices_[c].position - pa);
    const Vector3 outward = vertices_[a].normal + vertices_[b].normal + vertices_[c].normal;
    // The points (0,0,0), (1,0,0), (0,1,0) with normals (0,0,1) give a dot product of 3, so b and
    // c swap; with normals (0,0,-1) it is -3 and the order stays.
    if (glm::dot(face, outward) > 0) std::swap(b, c);
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void Mesh::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& normal) {
    const uint32_t ia = AddVertex(a, normal), ib = AddVertex(b, normal);
    const uint32_t ic = AddVertex(c, normal), id = AddVertex(d, normal);
    AddTriangle(ia, ib, ic);
    AddTriangle(ia, ic, id);
}

void Mesh::EndSubMesh() {
    // Adding 6 indices, closing, then adding 12 and closing gives the ranges {0, 6} and {6, 12}.
    const uint32_t first = subMeshes_.empty() ? 0 : subMeshes_.back().firstIndex + subMeshes_.back().indexCount;
    subMeshes_.push_back({first, static_cast<uint32_t>(indices_.size()) - first});
}

void Mesh::Finish() {
    // This covers builders that never close a sub-mesh. One that has closed any must also close
    // its last.
    if (subMeshes_.empty() && !indices_.empty()) EndSubMesh();
    if (vertices_.empty()) {
        bounds_ = Bounds();
    } else {
        Vector3 lo = vertices_[0].position, hi = lo;
        for (const MeshVertex& v : vertices_) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        bounds_.SetMinMax(lo, hi);
    }
    ++version_;
}

const Mesh* Mesh::Find(std::string_view name) {
    for (const auto& mesh : Registry()) {
        if (mesh->name() == name) return mesh.get();
    }
    return nullptr;
}

const Mesh* Mesh::Register(std::unique_ptr<Mesh> mesh) {
    if (!mesh) return nullptr;
    if (const Mesh* existing = Find(mesh->name())) return existing;
    // Growing the vector moves the owning pointers, not the meshes, so pointers handed out earlier
    // stay valid.
    Registry().push_back(std::move(mesh));
    return Registry().back().get();
}

void Mesh::SetGpu(std::unique_ptr<GpuMesh> gpu) const { gpu_ = std::move(gpu); }

}  // namespace engine
