#pragma once
#include <cstdint>

namespace engine {
class World;
}

namespace app {

// The state digest of a world's match: the game clock, the random generator, and for every
// car (in standings order) its name, pose, velocities, attached details, health and kills.
// Two runs whose digests agree frame for frame played the same match; the journal stores it
// every so often to tell a replay that drifted.
class MatchDigest {
public:
    static uint64_t Of(engine::World& world);
};

}  // namespace app
