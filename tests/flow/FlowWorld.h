#pragma once
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/World.h"
#include "platform/services/AnalyticsRecorder.h"
#include "platform/services/RecordingHapticsDevice.h"
#include "platform/services/ServicesSystem.h"

namespace flow_test {

// The arena's place in the game's build list, and how long its countdown lasts.
inline constexpr int kArena = 2;
inline constexpr double kCountdown = 3.2;

// A world with fresh in-memory services and a recording haptics device, whose first scene
// is loaded only by Start(): saved keys written before it are what a scene sees at creation,
// as on a device with saved progress. Steps at a fixed 60 Hz frame time.
class FlowWorld {
public:
    explicit FlowWorld(std::vector<engine::SceneDefinition> scenes, uint32_t seed = 1)
        : world(engine::WorldOptions{seed}), services(world.System<engine::ServicesSystem>()) {
        auto device = std::make_unique<engine::RecordingHapticsDevice>();
        haptics = device.get();
        services.SetHapticsDevice(std::move(device));
        world.SetBuildList(std::move(scenes));
    }
    explicit FlowWorld(std::function<void(engine::Scene&)> build, std::string sceneName = "Arena", uint32_t seed = 1)
        : FlowWorld(std::vector<engine::SceneDefinition>{{std::move(sceneName), std::move(build)}}, seed) {}
    FlowWorld(const FlowWorld&) = delete;
    FlowWorld& operator=(const FlowWorld&) = delete;

    void Start(int buildIndex = 0) { world.LoadSceneNow(buildIndex); }
    engine::Scene& scene() { return world.scene(); }
    void Step(int frames = 1, float frameTime = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) world.RunFrame(frameTime);
    }
    void StepSeconds(double seconds, float frameTime = 1.0f / 60.0f) {
        double end = world.time().time + seconds - 1e-9;
        while (world.time().time < end) world.RunFrame(frameTime);
    }

    // Makes the services persistent in a new empty temporary folder, removed with the world.
    const std::filesystem::path& UseTempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "blockwreck-flow-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) dataFolder_.path = made;
        services.UseDataFolder(dataFolder_.path);
        return dataFolder_.path;
    }

    const std::vector<engine::AnalyticsEvent>& analyticsEvents() { return services.analytics().Events(); }

private:
    // Removed after the world (declared first): the services write their files until the
    // world is gone.
    struct TempFolder {
        std::filesystem::path path;
        ~TempFolder() {
            std::error_code ignored;
            if (!path.empty()) std::filesystem::remove_all(path, ignored);
        }
    };
    TempFolder dataFolder_;

public:
    engine::World world;
    engine::ServicesSystem& services;
    engine::RecordingHapticsDevice* haptics = nullptr;
};

}  // namespace flow_test
