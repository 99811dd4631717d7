/*
 * Keeps a mesh's vertex array and buffers in step with its CPU data. For is the way in: it creates
 * the GPU copy on first use and calls Upload when the context generation, the mesh version or a
 * missing vertex array calls for it. BindInstances and UnbindInstances then switch attributes 2 to
 * 6 between an instance buffer and constants, and both leave the vertex array bound for the draw.
 */
#include "platform/render/GpuMesh.h"

#include <memory>

#include "platform/render/GlFunctions.h"
#include "platform/render/InstanceBatcher.h"
#include "platform/render/Mesh.h"

namespace engine {

GpuMesh::~GpuMesh() { Release(); }

void GpuMesh::Release() {
    // Names from an older context may by now denote other objects in the current one, so they are
    // only forgotten, not deleted.
    if (vao_ && generation_ == gl::ContextGeneration() && gl::ContextAlive()) {
        gl::DeleteVertexArrays(1, &vao_);
        gl::DeleteBuffers(1, &vertexBuffer_);
        gl::DeleteBuffers(1, &indexBuffer_);
    }
    vao_ = vertexBuffer_ = indexBuffer_ = 0;
    vertexCapacity_ = indexCapacity_ = 0;
}

GpuMesh& GpuMesh::For(const Mesh& mesh) {
    GpuMesh* gpu = mesh.gpu();
    if (!gpu) {
        mesh.SetGpu(std::make_unique<GpuMesh>());
        gpu = mesh.gpu();
    }
    if (gpu->generation_ != gl::ContextGeneration() || gpu->version_ != mesh.version() || !gpu->vao_) gpu->Upload(mesh);
    return *gpu;
}

void GpuMesh::Upload(const Mesh& mesh) {
    if (generation_ != gl::ContextGeneration()) {
        // The old names died with their context. Zeroing the capacities as well forces fresh
        // storage below, since the new buffers start without any.
        vao_ = vertexBuffer_ = indexBuffer_ = 0;
        vertexCapacity_ = indexCapacity_ = 0;
        generation_ = gl::ContextGeneration();
    }
    if (!vao_) {
        gl::GenVertexArrays(1, &vao_);
        gl::GenBuffers(1, &vertexBuffer_);
        gl::GenBuffers(1, &indexBuffer_);
        gl::BindVertexArray(vao_);
        gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        gl::EnableVertexAttribArray(0);
        gl::EnableVertexAttribArray(1);
        gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        instancesBound_ = false;
    } else {
        // The index buffer binding is part of the vertex array's state and returns with it; the
        // GL_ARRAY_BUFFER binding is not, so it has to be set again.
        gl::BindVertexArray(vao_);
        gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    }
    // Grow-only storage: a merged mesh rebuilt after a hit usually shrinks, and reuses it.
    const auto vertices = static_cast<uint32_t>(mesh.vertices().size());
    const auto indices = static_cast<uint32_t>(mesh.indices().size());
    if (vertices > vertexCapacity_) {
        vertexCapacity_ = vertices;
        gl::BufferData(GL_ARRAY_BUFFER, vertices * sizeof(MeshVertex), nullptr, GL_STATIC_DRAW);
    }
    if (indices > indexCapacity_) {
        indexCapacity_ = indices;
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, indices * sizeof(uint32_t), nullptr, GL_STATIC_DRAW);
    }
    if (vertices) gl::BufferSubData(GL_ARRAY_BUFFER, 0, vertices * sizeof(MeshVertex), mesh.vertices().data());
    if (indices) gl::BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indices * sizeof(uint32_t), mesh.indices().data());
    indexCount_ = indices;
    version_ = mesh.version();
    // Unbinding stops a later GL_ELEMENT_ARRAY_BUFFER bind from replacing this mesh's index
    // buffer.
    gl::BindVertexArray(0);
}

void GpuMesh::BindInstances(uint32_t buffer, size_t offset) {
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
    for (int i = 0; i < 5; ++i) {
        const GLuint location = 2 + i;
        // Locations 2 to 5 read the matrix columns at bytes 0, 16, 32 and 48 of an instance, and
        // location 6 the colour at byte 64.
        gl::EnableVertexAttribArray(location);
        gl::VertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                reinterpret_cast<void*>(offset + i * sizeof(Vector4)));
        gl::VertexAttribDivisor(location, 1);
    }
    instancesBound_ = true;
}

void GpuMesh::UnbindInstances() {
    // Bound before the early return, because callers draw with it either way.
    gl::BindVertexArray(vao_);
    if (!instancesBound_) return;
    for (GLuint location = 2; location < 7; ++location) gl::DisableVertexAttribArray(location);
    instancesBound_ = false;
}

}  // namespace engine
