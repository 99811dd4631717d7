/*
 * Steps a headless engine world frame by frame until the wanted number of matches has been
 * recorded, or a frame limit or a quit stops it. Each pass of the loop first harvests the matches
 * the recorder has closed, then handles a scene change, feeds the stuck-bot watch, lets either the
 * shopper or the autopilot act, and last runs one frame. That order matters: saved values are read
 * right after the frame that closed a match, before the garage can spend them, and the watch still
 * holds that match's counts.
 */
#include "app/lab/Career.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "app/MatchRecorder.h"
#include "app/autopilot/Autopilot.h"
#include "app/autopilot/CarOf.h"
#include "app/lab/Shopper.h"
#include "app/lab/StuckBotWatch.h"
#include "combat/ParentCalculater.h"
#include "flow/GameManager.h"
#include "flow/PrefsKeys.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/services/Prefs.h"
#include "platform/services/ServicesSystem.h"
#include "scenes/BuildList.h"
#include "scenes/arena/ArenaScene.h"

namespace app {
namespace {

// One fixed step for every frame, so a career does not depend on how fast the machine runs.
constexpr float kCareerFrameTime = 1.0f / 60.0f;
constexpr size_t kStuckTimesKept = 8;
// The tutorial's ending is on screen this long before the player heads for the garage.
constexpr double kTutorialEndSeconds = 3;
// Two cars whose centres are this many car lengths apart or closer are in a fight: a saw
// reaches a car about 1.2 lengths off, and each cut shoves the victim about a unit (a
// quarter length) away before the attacker closes in again.
constexpr float kContactLengths = 1.5f;

// Front to back along the car's heading, from its attached details.
float CarLength(const game::ParentCalculater& car) {
    // Projects each attached detail on the heading and takes the spread: details at -1.5 and 2.5
    // along it give a length of 4.
    const engine::Transform& t = DrivenTransform(car);
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    for (const auto& detail : car._mainList) {
        if (const engine::Entity* d = detail.get()) {
            const float along = glm::dot(d->transform().position() - t.position(), t.forward());
            lo = std::min(lo, along);
            hi = std::max(hi, along);
        }
    }
    // With no detail lo stays above hi, and with one they are equal; both give 1, so the contact
    // reach made from this length never becomes zero.
    return hi > lo ? hi - lo : 1.0f;
}

// Whether another living car of `cars` is within `reach` of `car`, standing `at`.
bool InContact(const game::ParentCalculater& car, engine::Vector2 at, const std::vector<engine::Ref<engine::Entity>>& cars,
               float reach) {
    for (const auto& root : cars) {
        const game::ParentCalculater* other = CarOf(root);
        if (!other || other == &car || other->_dieForUi) continue;
        if (glm::length(Flat(DrivenTransform(*other).position()) - at) <= reach) return true;
    }
    return false;
}

// The order is that of CareerMatch::kindLevels; the report picks entries by index, so both must
// change together.
std::array<int, 4> KindLevels() {
    return {engine::Prefs::GetInt(game::keys::FrontArmor), engine::Prefs::GetInt(game::keys::SideShield),
            engine::Prefs::GetInt(game::keys::Gun), engine::Prefs::GetInt(game::keys::WheelShield)};
}

}  // namespace

CareerResult Career::Play(uint32_t seed, int matches, const std::filesystem::path& dataDir) {
    CareerResult career;
    career.seed = seed;
    engine::World world(engine::WorldOptions{seed});
    // Set before the first scene is loaded, so no scene runs ahead of the career's own folder.
    world.System<engine::ServicesSystem>().UseDataFolder(dataDir);
    world.System<engine::InputSystem>();
    world.SetBuildList(game::BuildList());
    auto& recorder = world.InstallSystem(std::make_unique<MatchRecorder>(world, static_cast<size_t>(kMaxFramesPerScene)));
    recorder.SetArena(game::ArenaScene::kName);
    Autopilot autopilot(world);
    Shopper shopper(world);
    StuckBotWatch watch;
    // `cars` holds everyone including the player, for contact tests; `bots` leaves the player out,
    // and a bot's index here is its index in the watch.
    std::vector<engine::Ref<engine::Entity>> bots, cars;
    float carLength = 1;
    double playStart = -1, tutorialDone = -1;
    bool garageDue = false;
    size_t recorded = 0;
    // No load count equals -1, so the first scene also goes through the scene-change branch.
    int sceneLoads = -1;
    int64_t framesInScene = 0, frames = 0;
    // A career that keeps changing scenes without finishing matches ends too.
    const int64_t maxFrames = (static_cast<int64_t>(matches) + 1) * 2 * kMaxFramesPerScene;

    // The limit above works out, for 10 matches, as 11 * 2 * 18000 = 396,000 frames.
    world.LoadSceneNow(0);
    while (static_cast<int>(career.matches.size()) < matches) {
        // `recorded` is a cursor into the recorder's growing list, so each closed record is looked
        // at once, skipped ones included.
        for (; recorded < recorder.closed().size(); ++recorded) {
            const MatchRecord& record = recorder.closed()[recorded];
            if (!record.ended()) continue;  // an arena left for the garage before its match
            CareerMatch m;
            m.result = record.result;
            m.endReason = record.endReason;
            m.seconds = record.seconds;
            m.level = engine::Prefs::GetInt(game::keys::Level);
            m.coins = engine::Prefs::GetInt(game::keys::CollectCoin);
            m.energy = engine::Prefs::GetInt(game::keys::Coin);
            m.kindLevels = KindLevels();
            m.parts = static_cast<int>(std::count_if(m.kindLevels.begin(), m.kindLevels.end(), [](int l) { return l > 0; }));
            m.health = engine::Prefs::GetInt(game::keys::BoughtHealth);
            // The watch is reset only when the next match enters play, so these are still the
            // flags of the match just ended.
            m.stuckBots = watch.count();
            for (const auto& flag : watch.flags()) {
                if (m.stuckTimes.size() < kStuckTimesKept) m.stuckTimes.push_back(flag.time);
            }
            career.matches.push_back(std::move(m));
            garageDue = true;
        }
        if (static_cast<int>(career.matches.size()) >= matches) break;

        const std::string& scene = world.scene().name();
        // Compares the load count and not the name, so loading the same scene again also restarts
        // the per-scene state.
        if (world.sceneLoadCount() != sceneLoads) {
            sceneLoads = world.sceneLoadCount();
            framesInScene = 0;
            autopilot.LetGo();
            if (scene == "Upgrade") {
                garageDue = false;
                shopper.Begin();
            } else if (scene == game::ArenaScene::kName && garageDue) {
                // Between two matches the player visits the garage.
                world.LoadScene("Upgrade");
            }
            bots.clear();
            cars.clear();
            playStart = -1;
        }
        // At 60 frames a second, 18000 frames are 300 game seconds in one scene. Matches finished
        // before a cut-off stay in the result beside the error.
        if (++framesInScene > kMaxFramesPerScene || ++frames > maxFrames) {
            career.error = "cut off in scene '" + scene + "' at frame " + std::to_string(frames) + ", in match " +
                           std::to_string(career.matches.size() + 1);
            break;
        }
        if (world.quitRequested) {
            career.error = "the game quit";
            break;
        }

        const game::GameManager* manager = game::GameManager::Instance();
        if (scene == game::ArenaScene::kName && manager && manager->CheckState(game::GameState::Play)) {
            // Runs on the first frame of play in a scene: the roster is taken once, and its order
            // must then hold, because the watch knows bots by index.
            if (playStart < 0) {
                playStart = world.time().time;
                bots.clear();
                cars.clear();
                carLength = 1;
                for (const auto& root : manager->PlayerS) {
                    const game::ParentCalculater* car = CarOf(root);
                    if (car) cars.push_back(root);
                    if (car && car->mainPlayer) carLength = CarLength(*car);
                    else if (car) bots.push_back(root);
                }
                watch.Reset(bots.size(), carLength);
            }
            for (size_t i = 0; i < bots.size(); ++i) {
                if (const game::ParentCalculater* car = CarOf(bots[i])) {
                    const engine::Vector2 at = Flat(DrivenTransform(*car).position());
                    // A dead bot is still reported, marked as not living. Times count from the
                    // start of play, and with a car length of 4 another car within 6 units counts
                    // as contact.
                    watch.See(i, at, !car->_dieForUi, world.time().time - playStart,
                              InContact(*car, at, cars, kContactLengths * carLength));
                }
            }
        }
        if (scene == "TipScene" && engine::Prefs::GetInt(game::keys::TipScene) == 1) {
            if (tutorialDone < 0) tutorialDone = world.time().time;
            if (world.time().time - tutorialDone >= kTutorialEndSeconds) {
                world.LoadScene("Upgrade");
                // Pushing the mark to the largest double makes the difference above negative from
                // now on, so the garage is asked for only once. An ending first seen at 40 s asks
                // at 43 s.
                tutorialDone = std::numeric_limits<double>::max();
            }
        }

        if (scene == "Upgrade") shopper.Update();
        else autopilot.Update();
        // The recorder brackets the frame, and it is handed constants instead of measured times,
        // so the machine's speed stays out of the record.
        recorder.BeginFrame();
        world.RunFrame(kCareerFrameTime);
        recorder.FrameTook(0, kCareerFrameTime);
    }
    return career;
}

}  // namespace app
