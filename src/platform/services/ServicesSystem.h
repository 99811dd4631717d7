#pragma once
#include <filesystem>
#include <memory>

#include "platform/core/WorldSystem.h"

namespace engine {

class AnalyticsRecorder;
class DataFolder;
class HapticsDevice;
class PrefsStore;
class World;

// Hangs the services off a world: the preferences store, the data folder, analytics and
// haptics, and points the world's static facades at them while it lives. A new system
// keeps everything in memory; UseDataFolder makes it persistent. The store's changed keys
// are handed to its thread once per frame, and it is fully synced at scene loads and exit.
class ServicesSystem : public WorldSystem {
public:
    explicit ServicesSystem(World& world);
    ~ServicesSystem() override;

    SystemRole role() const override { return SystemRole::Services; }

    // Opens the store, analytics and save files in the folder (an empty path resolves the
    // default folder). An unusable folder leaves the in-memory services in place; one that
    // can only be read gives a store holding what it read, saving nothing, and analytics
    // in memory.
    void UseDataFolder(const std::filesystem::path& folder);
    void SetHapticsDevice(std::unique_ptr<HapticsDevice> device);

    PrefsStore& prefs() { return *prefs_; }
    AnalyticsRecorder& analytics() { return *analytics_; }
    const HapticsDevice& haptics() const { return *haptics_; }
    const DataFolder* dataFolder() const { return folder_.get(); }

    void EndFrame() override;
    void SceneUnloading(Scene&) override;
    void Shutdown() override;

private:
    void Publish();

    World& world_;
    std::unique_ptr<DataFolder> folder_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<AnalyticsRecorder> analytics_;
    std::unique_ptr<HapticsDevice> haptics_;
};

}  // namespace engine
