#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

class Mesh;

// A mesh's vertex array on the GPU (private to the renderer). Attributes 0 and 1 are
// position and normal; 2..5 (model matrix columns) and 6 (colour) come from the instance
// buffer when drawing instanced, or are constants set with glVertexAttrib for one draw.
class GpuMesh {
public:
    GpuMesh() = default;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    ~GpuMesh();

    // The up-to-date GPU copy of `mesh`, uploading it when missing, stale or made for an
    // earlier context.
    static GpuMesh& For(const Mesh& mesh);

    uint32_t vertexArray() const { return vao_; }
    uint32_t indexCount() const { return indexCount_; }
    // Points attributes 2..6 of this vertex array at `buffer` from byte `offset`, per instance.
    void BindInstances(uint32_t buffer, size_t offset);
    // Turns the instance attributes off, so glVertexAttrib constants feed them.
    void UnbindInstances();

private:
    void Upload(const Mesh& mesh);
    void Release();

    uint32_t vao_ = 0;
    uint32_t vertexBuffer_ = 0;
    uint32_t indexBuffer_ = 0;
    uint32_t indexCount_ = 0;
    uint32_t vertexCapacity_ = 0;
    uint32_t indexCapacity_ = 0;
    uint64_t version_ = 0;
    unsigned generation_ = 0;
    bool instancesBound_ = false;
};

}  // namespace engine
