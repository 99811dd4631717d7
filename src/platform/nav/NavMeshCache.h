#pragma once
#include <memory>
#include <span>
#include <vector>

#include "platform/nav/NavBox.h"
#include "platform/nav/NavBuildSettings.h"

namespace engine {

// Process-wide memory of recent mesh builds, so reloading an arena skips the build. Keyed by
// the exact geometry and settings (a hash finds the candidate, a full compare confirms it).
// Holds a few builds at most; the oldest goes first. Main thread only.
class NavMeshCache {
public:
    using Tile = std::shared_ptr<const std::vector<unsigned char>>;

    // The tile built earlier from exactly this input, or nullptr.
    static Tile Find(std::span<const NavBox> boxes, const NavBuildSettings& settings);
    static void Store(std::span<const NavBox> boxes, const NavBuildSettings& settings, Tile tile);
    static void Clear();
};

}  // namespace engine
