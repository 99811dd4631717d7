#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/autopilot/Autopilot.h"
#include "platform/core/World.h"
#include "platform/core/WorldSystem.h"

namespace app_test {

// Takes the match digest at the end of every 60th frame.
class DigestTrail : public engine::WorldSystem {
public:
    // Room for a match with its results, so the trail allocates nothing in one.
    explicit DigestTrail(engine::World& world) : world_(world) { digests.reserve(512); }
    engine::SystemRole role() const override { return engine::SystemRole::TestProbe; }
    void EndFrame() override;
    std::vector<uint64_t> digests;

private:
    engine::World& world_;
};

using SavedKeys = std::vector<std::pair<std::string, int>>;
// Past the tutorial with the first saw, as `blockwreck --autoplay` starts.
inline const SavedKeys kFirstSaw{{"FrontArmor", 1}, {"TipScene", 1}};

// A headless world with the build list, the keys set, and its data in `folder` (in memory
// when empty).
void SetUpArenaWorld(engine::World& world, const SavedKeys& keys, const std::filesystem::path& folder = {});

// An autoplayed match (the arena, or the scene named) stepped a frame at a time, so two can
// run side by side. `extras` installs more systems before the scene is built.
struct SteppedMatch {
    SteppedMatch(uint32_t seed, const SavedKeys& keys = kFirstSaw, const std::filesystem::path& folder = {},
                 void (*extras)(engine::World&) = nullptr, const char* scene = nullptr);
    // One frame of the window's loop, the autopilot first.
    void Step();

    engine::World world;
    DigestTrail* trail = nullptr;
    std::unique_ptr<app::Autopilot> autopilot;
};

}  // namespace app_test
