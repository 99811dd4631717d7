#include "app/GameRunner.h"

#include <ostream>

#include "app/LogPrinter.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/ServicesSystem.h"
#include "scenes/BuildList.h"

namespace app {
namespace {

constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

int StartSceneIndex(const engine::World& world, const CommandLine& commandLine) {
    if (commandLine.scene.empty()) return 0;
    return world.SceneIndexOf(commandLine.scene);
}

}  // namespace

int RunGame(const CommandLine& commandLine, std::ostream& out) {
    LogPrinter printer(out, commandLine.verbose);
    engine::World world(engine::WorldOptions{commandLine.seed});
    auto& services = world.System<engine::ServicesSystem>();
    services.UseDataFolder(commandLine.dataDir);
    for (const auto& [key, value] : commandLine.sets) services.prefs().SetInt(key, value);

    world.SetBuildList(game::BuildList());
    int start = StartSceneIndex(world, commandLine);
    if (start < 0) {
        out << "error: no scene named '" << commandLine.scene << "'\n";
        return 2;
    }
    world.LoadSceneNow(start);

    int frames = commandLine.frames >= 0 ? commandLine.frames : 600;
    for (int i = 0; i < frames && !world.quitRequested; ++i) world.RunFrame(kHeadlessFrameTime);
    engine::Log::Info("Ran " + std::to_string(frames) + " frames (" +
                      std::to_string(world.time().time) + " s of game time) in scene '" + world.scene().name() + "'");
    return 0;
}

}  // namespace app
