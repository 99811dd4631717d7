#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Math.h"

namespace engine {

class GpuMesh;

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

// A range of a mesh's indices drawn with one material.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// Triangles on the CPU, uploaded to the GPU on first draw and again after a change (the
// version counts changes). Built-in shapes live in a registry by name and are never freed;
// other meshes (merged car meshes) are owned by whoever builds them.
class Mesh {
public:
    explicit Mesh(std::string name);
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    const std::string& name() const { return name_; }
    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<SubMesh>& subMeshes() const { return subMeshes_; }
    const Bounds& bounds() const { return bounds_; }
    size_t triangleCount() const { return indices_.size() / 3; }
    uint64_t version() const { return version_; }

    // Editing keeps the buffers' capacity, so a rebuilt mesh allocates only when it grows.
    void Clear();
    uint32_t AddVertex(const Vector3& position, const Vector3& normal);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // A quad a-b-c-d counter-clockwise seen from its front, with one flat normal.
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& normal);
    // Closes the current sub-mesh: the indices added since the previous one.
    void EndSubMesh();
    // Recomputes bounds and bumps the version; call after a batch of edits.
    void Finish();

    // A built-in or registered mesh, or nullptr. Built-ins: "Cube" (unit, centred), "Sphere",
    // "Cylinder" (height 2, radius 0.5), "Plane" (10x10 facing +y), "Quad" (1x1 facing -z),
    // "Disc" (radius 0.5 facing +y), "Wedge".
    static const Mesh* Find(std::string_view name);
    // Adds a mesh to the registry (replaces none: returns the existing one on a name clash).
    static const Mesh* Register(std::unique_ptr<Mesh> mesh);
    static const Mesh* Cube() { return Find("Cube"); }

    // The GPU copy, kept by the renderer; only the render system touches it.
    GpuMesh* gpu() const { return gpu_.get(); }
    void SetGpu(std::unique_ptr<GpuMesh> gpu) const;

private:
    std::string name_;
    std::vector<MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    Bounds bounds_;
    uint64_t version_ = 0;
    mutable std::unique_ptr<GpuMesh> gpu_;
};

}  // namespace engine
