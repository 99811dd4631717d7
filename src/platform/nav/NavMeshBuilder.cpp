#include "platform/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "DetourAlloc.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshBuilder.h"
#include "Recast.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// Caps the heightfield so a huge or broken layout cannot allocate without bound; a larger
// layout is built with coarser cells instead.
constexpr int kMaxGridCells = 1024;
constexpr int kPolyFlagWalk = 1;

struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// The twelve triangles of a box, two per face, by corner index.
constexpr int kBoxTriangles[12][3] = {
    {0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6},  // -z, +z
    {0, 1, 4}, {1, 5, 4}, {2, 6, 3}, {3, 6, 7},  // -y, +y
    {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5},  // -x, +x
};

bool IsFinite(const NavBox& box) {
    for (const Vector3& c : box.corners) {
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) return false;
    }
    return true;
}

struct TriangleSoup {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
};

// Winds every triangle outwards (away from its box's centre), whatever the box's transform
// did to it (a mirror flips the winding), so the slope test sees the true up-facing faces.
TriangleSoup Triangulate(std::span<const NavBox> boxes, float maxSlope) {
    TriangleSoup soup;
    rcContext quiet(false);
    for (const NavBox& box : boxes) {
        if (!IsFinite(box)) continue;
        const int base = static_cast<int>(soup.verts.size() / 3);
        Vector3 centre(0);
        for (const Vector3& c : box.corners) {
            soup.verts.insert(soup.verts.end(), {c.x, c.y, c.z});
            centre += c * 0.125f;
        }
        for (const auto& t : kBoxTriangles) {
            const Vector3 &a = box.corners[t[0]], &b = box.corners[t[1]], &c = box.corners[t[2]];
            const bool inward = glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre) < 0;
            soup.tris.insert(soup.tris.end(), {base + t[0], base + (inward ? t[2] : t[1]), base + (inward ? t[1] : t[2])});
        }
        const size_t first = soup.areas.size();
        soup.areas.resize(first + 12, RC_NULL_AREA);
        if (box.area == NavArea::Walkable) {
            rcMarkWalkableTriangles(&quiet, maxSlope, soup.verts.data(), base + 8, &soup.tris[first * 3], 12,
                                    &soup.areas[first]);
        }
    }
    return soup;
}

}  // namespace

std::vector<unsigned char> NavMeshBuilder::Build(std::span<const NavBox> boxes, const NavBuildSettings& s) {
    TriangleSoup soup = Triangulate(boxes, s.agentMaxSlope);
    const int vertCount = static_cast<int>(soup.verts.size() / 3);
    const int triCount = static_cast<int>(soup.areas.size());
    if (triCount == 0) return {};

    rcConfig cfg{};
    cfg.cs = std::max(s.cellSize, 0.01f);
    cfg.ch = std::max(s.cellHeight, 0.01f);
    rcCalcBounds(soup.verts.data(), vertCount, cfg.bmin, cfg.bmax);
    // Recast reports ground as the top of the voxel holding it: up to a cell above the true
    // surface, and a full cell for ground on a cell boundary, where float rounding decides.
    // Starting the grid half a cell off puts ground at whole multiples of the cell height
    // mid-cell; lowering the result by half a cell then puts it exactly where it is, and any
    // other ground within half a cell.
    const float surfaceBias = cfg.ch * 0.5f;
    cfg.bmin[1] = std::floor(cfg.bmin[1] / cfg.ch) * cfg.ch - surfaceBias;
    const float span = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
    if (span / cfg.cs > kMaxGridCells) {
        cfg.cs = span / kMaxGridCells;
        Log::Warning("Navigation mesh: layout too large for the cell size, building with cells of " +
                     std::to_string(cfg.cs));
    }
    if ((cfg.bmax[1] - cfg.bmin[1]) / cfg.ch > RC_SPAN_MAX_HEIGHT) {
        Log::Error("Navigation mesh: layout too tall to build");
        return {};
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 2;
    cfg.detailSampleMaxError = cfg.ch * 0.5f;

    rcContext ctx(false);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return {};
    if (!rcRasterizeTriangles(&ctx, soup.verts.data(), vertCount, soup.tris.data(), soup.areas.data(), triCount,
                              *solid, cfg.walkableClimb))
        return {};
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return {};
    solid.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
    if (!rcBuildDistanceField(&ctx, *chf)) return {};
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return {};

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return {};
    RecastPtr<rcPolyMesh> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) return {};
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return {};
    if (mesh->npolys == 0) return {};
    for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= surfaceBias;
    for (int i = 0; i < mesh->npolys; ++i) mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? kPolyFlagWalk : 0;

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.bmin[1] -= surfaceBias;
    params.bmax[1] -= surfaceBias;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Log::Error("Navigation mesh: the built mesh is too large for one tile");
        return {};
    }
    std::vector<unsigned char> tile(data, data + size);
    dtFree(data);
    return tile;
}

}  // namespace engine
