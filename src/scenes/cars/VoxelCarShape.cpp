/*
 * Generates the blocks of a car as a list of positions and paint slots. A shape picks a set of
 * dimensions, a scan of the grid collects the cells inside the body, cabin and bumpers, and Build
 * trims or pads that list to the exact count asked for before turning cells into positions. The
 * same shape and count give the same blocks in the same order.
 */
#include "scenes/cars/VoxelCarShape.h"

#include <algorithm>
#include <tuple>

namespace game::cars {

namespace {

struct Dimensions {
    int width;        // blocks across
    int length;       // blocks front to back
    int bodyHeight;   // layers of the lower body
    int cabinInset;   // blocks the cabin is narrower on each side
    int cabinLength;
    int cabinOffset;  // cabin start from the back
    int cabinHeight;
};

// These sizes give a Coupe 752 cells (540 body, 20 bumper, 192 cabin), a Truck 764 and a Buggy
// 697. Changing a number shifts the count at which Build stops trimming and starts padding.
Dimensions DimensionsOf(CarShape shape) {
    switch (shape) {
        case CarShape::Truck: return {10, 20, 3, 1, 6, 12, 3};
        case CarShape::Buggy: return {11, 16, 3, 2, 7, 4, 3};
        case CarShape::Coupe: break;
    }
    return {10, 18, 3, 1, 8, 5, 3};
}

struct Cell {
    int x, y, z;
    PaintSlot paint;
    bool hidden;
};

bool InCar(const Dimensions& d, int x, int y, int z) {
    // Cells also asks about neighbours outside the grid, so out-of-range input must answer false.
    if (x < 0 || x >= d.width || z < -1 || z > d.length || y < 0) return false;
    if (z == -1 || z == d.length) return y == 1;  // bumpers
    if (y < d.bodyHeight) return true;
    const bool cabinX = x >= d.cabinInset && x < d.width - d.cabinInset;
    const bool cabinZ = z >= d.cabinOffset && z < d.cabinOffset + d.cabinLength;
    return cabinX && cabinZ && y < d.bodyHeight + d.cabinHeight;
}

PaintSlot PaintOf(const Dimensions& d, int x, int y, int z) {
    if (z == -1 || z == d.length) return PaintSlot::Trim;
    if (y == 0) return PaintSlot::Trim;
    const bool lights = y == d.bodyHeight - 1 && (z == d.length - 1 || z == 0) && (x <= 1 || x >= d.width - 2);
    if (lights) return PaintSlot::Accent;
    const bool windows = y == d.bodyHeight + 1 && (x == d.cabinInset || x == d.width - d.cabinInset - 1 ||
                                                  z == d.cabinOffset || z == d.cabinOffset + d.cabinLength - 1);
    if (windows) return PaintSlot::Accent;
    return PaintSlot::Body;
}

std::vector<Cell> Cells(const Dimensions& d) {
    std::vector<Cell> cells;
    const int top = d.bodyHeight + d.cabinHeight;
    for (int y = 0; y < top; ++y) {
        for (int z = -1; z <= d.length; ++z) {
            for (int x = 0; x < d.width; ++x) {
                if (!InCar(d, x, y, z)) continue;
                const bool hidden = InCar(d, x - 1, y, z) && InCar(d, x + 1, y, z) && InCar(d, x, y - 1, z) &&
                                    InCar(d, x, y + 1, z) && InCar(d, x, y, z - 1) && InCar(d, x, y, z + 1);
                cells.push_back({x, y, z, PaintOf(d, x, y, z), hidden});
            }
        }
    }
    return cells;
}

}  // namespace

std::vector<Voxel> VoxelCarShape::Build(CarShape shape, int count) {
    const Dimensions d = DimensionsOf(shape);
    std::vector<Cell> cells = Cells(d);
    // Visible cells go first so that trimming takes hidden ones while there are any. A Coupe has
    // 280 hidden among its 752, so a count of 741 drops 11 of them and leaves the outside whole;
    // below 472 the shell itself loses cells.
    std::stable_partition(cells.begin(), cells.end(), [](const Cell& c) { return !c.hidden; });
    const size_t wanted = static_cast<size_t>(std::max(count, 0));
    if (cells.size() > wanted) cells.resize(wanted);
    // A rack on the roof for counts past the shape's own size.
    const int rackY = d.bodyHeight + d.cabinHeight;
    for (int i = 0; cells.size() < wanted; ++i) {
        const int across = d.width - 2 * d.cabinInset;
        const int perLayer = across * d.cabinLength;
        // Fills a row across, then the next row along, then a new layer: for a Coupe, i = 70 gives
        // x 1 + 6 = 7, y 6 + 1 = 7 and z 5 + 0 = 5.
        cells.push_back({d.cabinInset + i % across, rackY + i / perLayer, d.cabinOffset + (i / across) % d.cabinLength,
                         PaintSlot::Trim, false});
    }
    // Restores the bottom-up order that the partition broke; CarTemplates names blocks and slots
    // by this index.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const Cell& a, const Cell& b) { return std::tie(a.y, a.z, a.x) < std::tie(b.y, b.z, b.x); });
    std::vector<Voxel> voxels;
    voxels.reserve(cells.size());
    const float halfWidth = (d.width - 1) * 0.5f;
    const float halfLength = (d.length - 1) * 0.5f;
    for (const Cell& c : cells) {
        // The half block added to y puts the underside at height 0. A Coupe's x of 0 and 9 become
        // -4.5 and 4.5 blocks, centred on the car.
        voxels.push_back({engine::Vector3((c.x - halfWidth) * kCubeSize, (c.y + 0.5f) * kCubeSize,
                                          (c.z - halfLength) * kCubeSize),
                          c.paint});
    }
    return voxels;
}

}  // namespace game::cars
