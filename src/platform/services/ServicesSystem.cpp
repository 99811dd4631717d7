/*
 * Owns a world's preferences, analytics and haptics services and its optional data folder, and
 * registers them with the static facades through Publish. Replacing a service follows one order:
 * clear its facade, swap the owning pointer, publish again, so the facade does not point at a
 * destroyed object in between.
 */
#include "platform/services/ServicesSystem.h"

#include "platform/services/Analytics.h"
#include "platform/services/AnalyticsRecorder.h"
#include "platform/services/DataFiles.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Haptics.h"
#include "platform/services/NullHapticsDevice.h"
#include "platform/services/Prefs.h"
#include "platform/services/PrefsStore.h"

namespace engine {

ServicesSystem::ServicesSystem(World& world)
    : world_(world),
      prefs_(std::make_unique<PrefsStore>()),
      analytics_(std::make_unique<AnalyticsRecorder>()),
      haptics_(std::make_unique<NullHapticsDevice>()) {
    Publish();
}

// Runs before the members are destroyed, so the facades let go of the services first.
ServicesSystem::~ServicesSystem() {
    Prefs::SetCurrent(nullptr, &world_);
    Analytics::SetCurrent(nullptr, &world_);
    Haptics::SetCurrent(nullptr, &world_);
    DataFiles::SetCurrent(nullptr, &world_);
}

void ServicesSystem::Publish() {
    Prefs::SetCurrent(prefs_.get(), &world_);
    Analytics::SetCurrent(analytics_.get(), &world_);
    Haptics::SetCurrent(haptics_.get(), &world_);
    if (folder_) DataFiles::SetCurrent(folder_.get(), &world_);
    else DataFiles::SetInMemory(&world_);
}

void ServicesSystem::UseDataFolder(const std::filesystem::path& folder) {
    auto opened = std::make_unique<DataFolder>(folder);
    if (!opened->Readable()) return;  // DataFolder logged why; memory-only services stay
    // Keys written before the folder was chosen (none in practice) are carried over.
    auto store = std::make_unique<PrefsStore>(*opened);
    // Copied after the folder's store is built, so a key present in both takes the in-memory
    // value.
    for (const auto& [key, value] : prefs_->Keys()) store->SetInt(key, value);
    Prefs::SetCurrent(nullptr, &world_);
    DataFiles::SetCurrent(nullptr, &world_);
    prefs_ = std::move(store);
    // A folder we can only read lends what is saved there; analytics stay in memory.
    if (opened->Usable()) {
        Analytics::SetCurrent(nullptr, &world_);
        analytics_ = std::make_unique<AnalyticsRecorder>(*opened);
    }
    // Only the owning pointer moves; the DataFolder keeps its address, so objects built from it
    // above can go on referring to it.
    folder_ = std::move(opened);
    Publish();
}

void ServicesSystem::SetHapticsDevice(std::unique_ptr<HapticsDevice> device) {
    if (!device) return;
    Haptics::SetCurrent(nullptr, &world_);
    haptics_ = std::move(device);
    Publish();
}

void ServicesSystem::EndFrame() { prefs_->EndFrame(); }

void ServicesSystem::SceneUnloading(Scene&) {
    // EndFrame hands over the last changed keys first, so the sync covers them and the backup
    // comes after both.
    prefs_->EndFrame();
    prefs_->Sync();
    if (prefs_->Persistent()) prefs_->Backup();
}

void ServicesSystem::Shutdown() {
    prefs_->EndFrame();
    prefs_->Sync();
    analytics_->Flush();
}

}  // namespace engine
