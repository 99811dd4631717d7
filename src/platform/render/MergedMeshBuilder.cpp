/*
 * Merges parts into one mesh in three passes. Cube parts are first broken into faces, with a key,
 * a sign and a cullable flag stored at the same index in parallel arrays. A hash table then pairs
 * coincident faces that look in opposite directions and hides both. Last, the kept faces are
 * sorted by material and written out, each material's cube faces ahead of its other meshes, which
 * are copied whole and never culled.
 */
#include "platform/render/MergedMeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Face positions are compared on a grid this fine: far below any detail's size, far above
// float noise from composing a child's pose.
constexpr float kQuantum = 1.0f / 4096.0f;

int32_t Quantize(float value) { return static_cast<int32_t>(std::lround(value / kQuantum)); }
}  // namespace

// Each column must have nearly all its absolute sum in one component, so quarter turns, mirroring
// and scaling pass. A turn of 0.1 degrees gives about 1 / 1.0017 = 0.998 and fails, as does a
// column of zeros.
bool MergedMeshBuilder::IsAxisAligned(const glm::mat3& m) {
    for (int c = 0; c < 3; ++c) {
        const Vector3 column = glm::abs(m[c]);
        const float length = column.x + column.y + column.z;
        const float largest = std::max({column.x, column.y, column.z});
        if (length <= 0 || largest < length * 0.9999f) return false;
    }
    return true;
}

// Adding the absolute half-edges makes the size independent of which of u and v runs along which
// axis, so cubes turned by 90 degrees still match. Half-edges of 0.5 and 1 become 2048 and 4096.
// Material is not part of the key, so faces of different materials can hide each other.
MergedMeshBuilder::FaceKey MergedMeshBuilder::KeyOf(const Face& face, int axis) {
    const Vector3 extent = glm::abs(face.u) + glm::abs(face.v);
    FaceKey key{};
    for (int i = 0; i < 3; ++i) key.center[i] = Quantize(face.center[i]);
    key.size[0] = Quantize(extent[(axis + 1) % 3]);
    key.size[1] = Quantize(extent[(axis + 2) % 3]);
    key.axis = static_cast<int8_t>(axis);
    return key;
}

uint64_t MergedMeshBuilder::Hash(const FaceKey& key) {
    uint64_t h = 1469598103934665603ull;
    for (int32_t part : {key.center[0], key.center[1], key.center[2], key.size[0], key.size[1],
                         static_cast<int32_t>(key.axis)}) {
        h = (h ^ static_cast<uint32_t>(part)) * 1099511628211ull;
    }
    // The table index uses only the low bits, so the high ones are folded into them.
    return h ^ (h >> 29);
}

void MergedMeshBuilder::CollectCubeFaces(const MergePart& part) {
    const glm::mat3 m(part.local);
    const bool aligned = IsAxisAligned(m);
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            Vector3 n(0), u(0), v(0);
            n[axis] = sign;
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            Face face;
            face.center = Vector3(part.local * Vector4(n * 0.5f, 1));
            face.u = m * u;
            face.v = m * v;
            face.normal = math::SafeNormalize(m * n);
            face.material = part.material;
            face.hidden = false;
            faces_.push_back(face);
            // The key needs the axis in the group's space: on a turned part, the local x face may
            // look along the group's z.
            int worldAxis = 0;
            const Vector3 an = glm::abs(face.normal);
            if (an.y > an[worldAxis]) worldAxis = 1;
            if (an.z > an[worldAxis]) worldAxis = 2;
            keys_.push_back(KeyOf(face, worldAxis));
            signs_.push_back(face.normal[worldAxis] > 0 ? 1 : -1);
            cullable_.push_back(aligned);
        }
    }
}

void MergedMeshBuilder::HideTouchingFaces() {
    // A power of two lets the mask replace a modulo, and at least twice as many slots as faces
    // guarantees that every probe meets an empty one. Five cubes give 30 faces, so the capacity
    // grows from 16 to 64.
    size_t capacity = 16;
    while (capacity < faces_.size() * 2) capacity *= 2;
    table_.assign(capacity, Slot{FaceKey{}, -1, 0});
    const size_t mask = capacity - 1;
    for (size_t i = 0; i < faces_.size(); ++i) {
        if (!cullable_[i]) continue;
        size_t slot = Hash(keys_[i]) & mask;
        bool paired = false;
        // Probe the run of filled slots: a face pairs with the first unhidden face of the same
        // key facing the other way; otherwise it is stored for a later partner.
        for (; table_[slot].face >= 0; slot = (slot + 1) & mask) {
            Slot& s = table_[slot];
            if (s.key == keys_[i] && s.sign != signs_[i] && !faces_[s.face].hidden) {
                // The slot stays filled so that probe runs passing through it are not cut short;
                // the hidden flag keeps a third face from pairing with it.
                faces_[s.face].hidden = true;
                faces_[i].hidden = true;
                paired = true;
                break;
            }
        }
        if (!paired) table_[slot] = Slot{keys_[i], static_cast<int>(i), signs_[i]};
    }
}

void MergedMeshBuilder::Build(const std::vector<MergePart>& parts, int materialCount, Mesh& out,
                              std::vector<int>& subMeshMaterials) {
    faces_.clear();
    keys_.clear();
    signs_.clear();
    cullable_.clear();
    const Mesh* cube = Mesh::Cube();
    for (const MergePart& part : parts) {
        if (part.mesh == cube) CollectCubeFaces(part);
    }
    HideTouchingFaces();

    // Counting sort of the kept faces by material, so each material is one index range.
    materialStart_.assign(static_cast<size_t>(materialCount) + 1, 0);
    faceCount_ = 0;
    for (const Face& f : faces_) {
        if (!f.hidden) ++materialStart_[f.material + 1];
    }
    // Counts were stored one place up, so the running sum yields starts: 4 and 6 faces turn [0, 4,
    // 6] into [0, 4, 10], the last entry being the total. Cube parts index this array by material,
    // which must therefore lie in 0 to materialCount - 1.
    for (int m = 0; m < materialCount; ++m) materialStart_[m + 1] += materialStart_[m];
    faceCount_ = materialStart_[materialCount];
    hiddenFaceCount_ = static_cast<int>(faces_.size()) - faceCount_;
    order_.resize(faceCount_);
    for (size_t i = 0; i < faces_.size(); ++i) {
        // Filling moves each start to the end of its range, so the output loop below walks order_
        // with its own cursor.
        if (!faces_[i].hidden) order_[materialStart_[faces_[i].material]++] = static_cast<int>(i);
    }

    out.Clear();
    subMeshMaterials.clear();
    size_t next = 0;
    for (int m = 0; m < materialCount; ++m) {
        const size_t firstIndex = out.indices().size();
        for (; next < order_.size() && faces_[order_[next]].material == m; ++next) {
            const Face& f = faces_[order_[next]];
            out.AddQuad(f.center - f.u - f.v, f.center + f.u - f.v, f.center + f.u + f.v, f.center - f.u + f.v,
                        f.normal);
        }
        for (const MergePart& part : parts) {
            if (part.material != m || !part.mesh || part.mesh == cube) continue;
            // The inverse transpose keeps normals perpendicular to their surfaces under
            // non-uniform scale.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.local)));
            const uint32_t base = static_cast<uint32_t>(out.vertices().size());
            for (const MeshVertex& vertex : part.mesh->vertices()) {
                out.AddVertex(Vector3(part.local * Vector4(vertex.position, 1)),
                              math::SafeNormalize(normalMatrix * vertex.normal));
            }
            const auto& idx = part.mesh->indices();
            for (size_t i = 0; i + 2 < idx.size(); i += 3) out.AddTriangle(base + idx[i], base + idx[i + 1], base + idx[i + 2]);
        }
        // A material with nothing left gets no sub-mesh, so the two numberings can differ: if
        // material 1 of 3 is empty, subMeshMaterials is {0, 2}.
        if (out.indices().size() > firstIndex) {
            out.EndSubMesh();
            subMeshMaterials.push_back(m);
        }
    }
    out.Finish();
}

}  // namespace engine
