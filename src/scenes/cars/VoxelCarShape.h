#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace game::cars {

// Which of the car paint's three materials a block wears.
enum class PaintSlot { Body, Trim, Accent };

struct Voxel {
    engine::Vector3 position;  // local to the detail container, in units
    PaintSlot paint;
};

// The silhouettes the cars are built from.
enum class CarShape { Coupe, Truck, Buggy };

// A little voxel car (body, cabin, bumpers, lights) of exactly `count` blocks of edge
// kCubeSize, centred on x, resting on y = 0, front toward +z. Outer blocks are kept first, so
// trimming to a count removes hidden ones; blocks come ordered bottom to top, back to front,
// so the last ones (the first to go under fire) are the roof. Past the shape's size the extra
// blocks are stacked as a roof rack.
class VoxelCarShape {
public:
    static constexpr float kCubeSize = 0.2f;

    static std::vector<Voxel> Build(CarShape shape, int count);
};

}  // namespace game::cars
