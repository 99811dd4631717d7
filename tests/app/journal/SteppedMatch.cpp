/*
 * Builds a headless match world and advances it one frame at a time. Construction settles
 * services, saved keys and the build list, installs the digest trail, then the caller's extra
 * systems, then the autopilot, and loads the scene last. After that each step lets the autopilot
 * act before the frame runs, and the trail samples the world as frames end.
 */
#include "app/journal/SteppedMatch.h"

#include "app/MatchSession.h"
#include "app/journal/MatchDigest.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/RecordingHapticsDevice.h"
#include "platform/services/ServicesSystem.h"
#include "scenes/BuildList.h"
#include "scenes/arena/ArenaScene.h"

namespace app_test {

void DigestTrail::EndFrame() {
    if (world_.time().frameCount % 60 == 0) digests.push_back(app::MatchDigest::Of(world_));
}

void SetUpArenaWorld(engine::World& world, const SavedKeys& keys, const std::filesystem::path& folder) {
    auto& services = world.System<engine::ServicesSystem>();
    // The folder is chosen before the keys are set, so that the keys go in once the place for the
    // data is settled.
    if (!folder.empty()) services.UseDataFolder(folder);
    for (const auto& [key, value] : keys) services.prefs().SetInt(key, value);
    services.SetHapticsDevice(std::make_unique<engine::RecordingHapticsDevice>());
    world.System<engine::InputSystem>();
    world.System<engine::RenderSystem>();
    world.SetBuildList(game::BuildList());
}

SteppedMatch::SteppedMatch(uint32_t seed, const SavedKeys& keys, const std::filesystem::path& folder,
                           void (*extras)(engine::World&), const char* scene)
    : world(engine::WorldOptions{seed}) {
    SetUpArenaWorld(world, keys, folder);
    // The world owns the trail, so this raw pointer is good only while the world lives.
    trail = &world.InstallSystem(std::make_unique<DigestTrail>(world));
    if (extras) extras(world);
    autopilot = std::make_unique<app::Autopilot>(world);
    world.LoadSceneNow(world.SceneIndexOf(scene ? scene : game::ArenaScene::kName));
}

void SteppedMatch::Step() {
    // The autopilot reads the world's managers between frames, as the current world's; it
    // rests while a kill-cam stands in for the match, as a player watching it does.
    world.MakeCurrent();
    if (!world.standIn()) autopilot->Update();
    world.RunFrame(app::MatchSession::kFrameTime);
}

}  // namespace app_test
