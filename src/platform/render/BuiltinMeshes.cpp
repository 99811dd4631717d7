/*
 * Builds the basic shapes as vertices with normals and triangles, and returns them as one list in
 * a fixed order. Flat faces are added with a single normal each, curved sides as grids of vertices
 * whose normals point outwards, and round lids through the shared AddCap fan. Each builder fills a
 * new Mesh, calls Finish on it and passes ownership to the caller.
 */
#include "platform/render/BuiltinMeshes.h"

#include <cmath>
#include <tuple>

namespace engine {
namespace {
constexpr float kTau = 6.2831853071795864f;

// A ring of `slices` triangles around `center` in the y plane, facing `normalY`.
void AddCap(Mesh& mesh, float y, float radius, float normalY, int slices) {
    const Vector3 n(0, normalY, 0);
    const uint32_t center = mesh.AddVertex({0, y, 0}, n);
    // Rim vertex i is addressed as first + i, which relies on AddVertex handing out consecutive
    // indices.
    const uint32_t first = center + 1;
    for (int i = 0; i < slices; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(slices);
        mesh.AddVertex({radius * std::sin(a), y, radius * std::cos(a)}, n);
    }
    for (int i = 0; i < slices; ++i) {
        // The modulo closes the ring: with 24 slices the last triangle joins rim vertices 23 and
        // 0.
        mesh.AddTriangle(center, first + i, first + (i + 1) % slices);
    }
}
}  // namespace

std::vector<std::unique_ptr<Mesh>> BuiltinMeshes::Create() {
    std::vector<std::unique_ptr<Mesh>> meshes;
    meshes.push_back(Cube());
    meshes.push_back(Sphere(16, 12));
    meshes.push_back(Cylinder(20));
    meshes.push_back(Plane());
    meshes.push_back(Quad());
    meshes.push_back(Disc(24));
    meshes.push_back(Wedge());
    return meshes;
}

std::unique_ptr<Mesh> BuiltinMeshes::Cube() {
    auto mesh = std::make_unique<Mesh>("Cube");
    // Faces in the order +x, -x, +y, -y, +z, -z: the merged-mesh builder relies on it.
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            Vector3 n(0), u(0), v(0);
            n[axis] = sign;
            // u and v are half edges along the other two axes, taken cyclically: for axis 1 (y), u
            // lies along z and v along x.
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const Vector3 c = n * 0.5f;
            mesh->AddQuad(c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
    mesh->Finish();
    return mesh;
}

// Lays out stacks + 1 rows from the +y pole to the -y pole. Each row has slices + 1 vertices, the
// last repeating the first's position, so the grid needs no wrap-around. Sphere(16, 12) gives 13
// rows of 17, 221 vertices.
std::unique_ptr<Mesh> BuiltinMeshes::Sphere(int slices, int stacks) {
    auto mesh = std::make_unique<Mesh>("Sphere");
    for (int j = 0; j <= stacks; ++j) {
        const float polar = kTau * 0.5f * static_cast<float>(j) / static_cast<float>(stacks);
        for (int i = 0; i <= slices; ++i) {
            const float a = kTau * static_cast<float>(i) / static_cast<float>(slices);
            const Vector3 n(std::sin(polar) * std::sin(a), std::cos(polar), std::sin(polar) * std::cos(a));
            mesh->AddVertex(n * 0.5f, n);
        }
    }
    const uint32_t row = static_cast<uint32_t>(slices + 1);
    for (int j = 0; j < stacks; ++j) {
        for (int i = 0; i < slices; ++i) {
            // a and b are neighbours in row j, c and d the ones below them: with rows of 17, j = 1
            // and i = 2 give 19, 20, 36 and 37.
            const uint32_t a = j * row + i, b = a + 1, c = a + row, d = c + 1;
            // At the first pole a and b coincide, at the last c and d do, so one triangle of each
            // pair would have no area and is left out. That leaves 2 * slices * (stacks - 1), 352
            // for 16 by 12.
            if (j > 0) mesh->AddTriangle(a, b, d);
            if (j < stacks - 1) mesh->AddTriangle(a, d, c);
        }
    }
    mesh->Finish();
    return mesh;
}

// Radius 0.5 and height 2, from y = -1 to 1. The caps add their own rim vertices because their
// normals point along y, while the side's point outwards.
std::unique_ptr<Mesh> BuiltinMeshes::Cylinder(int slices) {
    auto mesh = std::make_unique<Mesh>("Cylinder");
    const uint32_t first = static_cast<uint32_t>(mesh->vertices().size());
    for (int i = 0; i <= slices; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(slices);
        const Vector3 n(std::sin(a), 0, std::cos(a));
        mesh->AddVertex(Vector3(n.x * 0.5f, -1, n.z * 0.5f), n);
        mesh->AddVertex(Vector3(n.x * 0.5f, 1, n.z * 0.5f), n);
    }
    for (int i = 0; i < slices; ++i) {
        // Side vertices alternate bottom and top, so a and a + 1 are this column's pair, a + 2 and
        // a + 3 the next one's.
        const uint32_t a = first + 2 * i;
        mesh->AddTriangle(a, a + 2, a + 3);
        mesh->AddTriangle(a, a + 3, a + 1);
    }
    AddCap(*mesh, 1, 0.5f, 1, slices);
    AddCap(*mesh, -1, 0.5f, -1, slices);
    mesh->Finish();
    return mesh;
}

// A 10 by 10 square in the xz plane, centred on the origin and facing up.
std::unique_ptr<Mesh> BuiltinMeshes::Plane() {
    auto mesh = std::make_unique<Mesh>("Plane");
    mesh->AddQuad({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
    mesh->Finish();
    return mesh;
}

// A 1 by 1 square in the xy plane; its -z normal faces a viewer who looks along +z.
std::unique_ptr<Mesh> BuiltinMeshes::Quad() {
    auto mesh = std::make_unique<Mesh>("Quad");
    mesh->AddQuad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    mesh->Finish();
    return mesh;
}

std::unique_ptr<Mesh> BuiltinMeshes::Disc(int slices) {
    auto mesh = std::make_unique<Mesh>("Disc");
    AddCap(*mesh, 0, 0.5f, 1, slices);
    mesh->Finish();
    return mesh;
}

std::unique_ptr<Mesh> BuiltinMeshes::Wedge() {
    // A unit ramp: full height at -z, sloping down to the floor at +z.
    auto mesh = std::make_unique<Mesh>("Wedge");
    // bl, br, tl and tr are the corners of the upright wall at -z; fl and fr are the foot of the
    // slope at +z.
    const Vector3 bl(-0.5f, -0.5f, -0.5f), br(0.5f, -0.5f, -0.5f), tl(-0.5f, 0.5f, -0.5f), tr(0.5f, 0.5f, -0.5f);
    const Vector3 fl(-0.5f, -0.5f, 0.5f), fr(0.5f, -0.5f, 0.5f);
    mesh->AddQuad(bl, br, fr, fl, {0, -1, 0});
    mesh->AddQuad(bl, br, tr, tl, {0, 0, -1});
    // The slope drops 1 over a run of 1, so its normal lies halfway between +y and +z.
    mesh->AddQuad(tl, tr, fr, fl, glm::normalize(Vector3(0, 1, 1)));
    for (const auto& [a, b, c, n] : {std::tuple{bl, tl, fl, Vector3(-1, 0, 0)}, std::tuple{br, tr, fr, Vector3(1, 0, 0)}}) {
        const uint32_t ia = mesh->AddVertex(a, n), ib = mesh->AddVertex(b, n), ic = mesh->AddVertex(c, n);
        mesh->AddTriangle(ia, ib, ic);
    }
    mesh->Finish();
    return mesh;
}

}  // namespace engine
