#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace engine {

// One renderer's contribution to a merged mesh: its mesh, its matrix in the group's space
// and the index of its material in the group's material list.
struct MergePart {
    const Mesh* mesh = nullptr;
    Matrix4 local{1};
    int material = 0;
};

// Builds one mesh out of many parts, one sub-mesh per material (empty ones left out), and
// drops the faces hidden between neighbouring cubes: two axis-aligned cube faces of the same
// size at the same place, facing each other, are both removed. Buffers are kept between
// builds.
class MergedMeshBuilder {
public:
    // `out` is cleared first. `subMeshMaterials` receives the material index of each sub-mesh.
    void Build(const std::vector<MergePart>& parts, int materialCount, Mesh& out,
               std::vector<int>& subMeshMaterials);

    // Cube faces kept and removed by the last build.
    int faceCount() const { return faceCount_; }
    int hiddenFaceCount() const { return hiddenFaceCount_; }

private:
    struct Face {
        Vector3 center;
        Vector3 u;
        Vector3 v;
        Vector3 normal;
        int material;
        bool hidden;
    };
    struct FaceKey {
        int32_t center[3];
        int32_t size[2];
        int8_t axis;
        bool operator==(const FaceKey&) const = default;
    };
    struct Slot {
        FaceKey key;
        int face;  // -1: empty
        int8_t sign;
    };

    void CollectCubeFaces(const MergePart& part);
    void HideTouchingFaces();
    static bool IsAxisAligned(const glm::mat3& m);
    static FaceKey KeyOf(const Face& face, int axis);
    static uint64_t Hash(const FaceKey& key);

    std::vector<Face> faces_;
    std::vector<FaceKey> keys_;
    std::vector<int8_t> signs_;
    std::vector<bool> cullable_;
    std::vector<Slot> table_;
    std::vector<int> order_;
    std::vector<int> materialStart_;
    int faceCount_ = 0;
    int hiddenFaceCount_ = 0;
};

}  // namespace engine
