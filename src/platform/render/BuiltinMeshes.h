#pragma once
#include <memory>
#include <vector>

#include "platform/render/Mesh.h"

namespace engine {

// The simple shapes built in code that seed the mesh registry.
class BuiltinMeshes {
public:
    static std::vector<std::unique_ptr<Mesh>> Create();

    static std::unique_ptr<Mesh> Cube();
    static std::unique_ptr<Mesh> Sphere(int slices, int stacks);
    static std::unique_ptr<Mesh> Cylinder(int slices);
    static std::unique_ptr<Mesh> Plane();
    static std::unique_ptr<Mesh> Quad();
    static std::unique_ptr<Mesh> Disc(int slices);
    static std::unique_ptr<Mesh> Wedge();
};

}  // namespace engine
