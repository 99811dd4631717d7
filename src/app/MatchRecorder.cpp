/*
 * Follows the world frame by frame and turns a stay in the arena scene into one MatchRecord.
 * Loading the arena opens a record, counted frames update its times and outcome, and unloading
 * closes it and adds it to the finished list. Two flags steer this: open_ says a record is
 * running, frameCounts_ that it was already running when the current frame began. BeginFrame must
 * therefore come first in a frame, and unloading must be reported while the cars can still be
 * read.
 */
#include "app/MatchRecorder.h"

#include <utility>

#include "app/SavedKeys.h"
#include "app/autopilot/CarOf.h"
#include "combat/CarUIManager.h"
#include "combat/ParentCalculater.h"
#include "combat/TimerText.h"
#include "flow/GameManager.h"
#include "flow/PanelManager.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/services/AnalyticsRecorder.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/RecordingHapticsDevice.h"
#include "platform/services/ServicesSystem.h"

namespace app {
namespace {

CarRecord Describe(const game::ParentCalculater& car) {
    CarRecord record;
    record.name = car.thisname;
    record.mainPlayer = car.mainPlayer;
    record.detailCount = car._detailCount;
    record.attached = static_cast<int>(car._mainList.size());
    record.knockedOff = static_cast<int>(car._removedObjectList.size());
    const game::CarUIManager* bar = car._caruimanager.get();
    // A car without a health bar is recorded with health 0.
    record.healthCount = bar ? bar->_healthCount : 0;
    record.dead = car._dieForUi;
    record.killCount = car.killCount;
    return record;
}

// Headless runs count what is played on a recording device; a real one counts nothing.
int PlayedHaptics(engine::World& world) {
    const auto* services = world.FindSystem<engine::ServicesSystem>();
    const auto* device = services ? dynamic_cast<const engine::RecordingHapticsDevice*>(&services->haptics()) : nullptr;
    return device ? device->Total() : 0;
}

}  // namespace

MatchRecorder::MatchRecorder(engine::World& world, size_t framesPerMatch)
    : world_(world), framesPerMatch_(framesPerMatch) {}

void MatchRecorder::BeginFrame() { frameCounts_ = open_; }

// Stays 0 until the first counted frame has ended, because firstFrameTime_ is not known before
// that.
double MatchRecorder::openSeconds() const {
    return open_ && current_.frames > 0 ? world_.time().time - firstFrameTime_ : 0;
}

void MatchRecorder::FrameTook(float wallMs, float frameTime) {
    // If the arena is reloaded mid-frame, open_ is already true again; frameCounts_ keeps that
    // frame out of the new match's timings.
    if (!frameCounts_ || !open_) return;
    // Samples stop at the capacity reserved on load, so the vector never reallocates during a
    // match; game time keeps adding up beyond it.
    if (frameMs_.size() < frameMs_.capacity()) frameMs_.push_back(wallMs);
    gameSeconds_ += frameTime;
}

void MatchRecorder::SceneLoaded(engine::Scene& scene) {
    if (arenaName_.empty() || scene.name() != arenaName_) return;
    current_ = MatchRecord{};
    startOrder_.clear();
    frameMs_.clear();
    frameMs_.reserve(framesPerMatch_);
    gameSeconds_ = 0;
    // Negative means not seen yet; WatchState fills each of the two once.
    playTime_ = endTime_ = -1;
    timer_ = {};
    clockLeft_ = 0;
    firstFrameTime_ = 0;
    // Emptied here so that the events Close copies start with this match.
    if (auto* services = world_.FindSystem<engine::ServicesSystem>()) services->analytics().ClearEvents();
    // The total is not reset between matches, so Close subtracts this start value: 12 now and 20
    // at the close gives 8.
    hapticsAtOpen_ = PlayedHaptics(world_);
    open_ = true;
    // The rest of the frame that loaded the arena belongs to no match.
    frameCounts_ = false;
}

void MatchRecorder::SceneUnloading(engine::Scene&) {
    if (!open_) return;
    // The frame that leaves the arena counts; its wall time, spent mostly building the next
    // scene, does not. A match left from the pause panel ends in that very frame.
    if (frameCounts_) {
        ++current_.frames;
        WatchState();
    }
    frameCounts_ = false;
    Close();
}

void MatchRecorder::EndFrame() {
    if (!frameCounts_ || !open_) return;
    if (++current_.frames == 1) SnapshotStart();
    WatchState();
}

// An open record is dropped here, not closed, so it never reaches closed_.
void MatchRecorder::Shutdown() {
    open_ = false;
    frameCounts_ = false;
}

void MatchRecorder::SnapshotStart() {
    firstFrameTime_ = world_.time().time;
    current_.prefsBefore = ReadSavedKeys();
    if (const game::GameManager* manager = game::GameManager::Instance()) startOrder_ = manager->PlayerS;
}

void MatchRecorder::WatchState() {
    const game::GameManager* manager = game::GameManager::Instance();
    if (!manager) return;
    const double now = world_.time().time;
    if (playTime_ < 0 && manager->CheckState(game::GameState::Play)) playTime_ = now;
    // The first Pause state seen is taken as the end; endTime_ then stays set, so later ones
    // cannot change the outcome.
    if (endTime_ < 0 && manager->CheckState(game::GameState::Pause)) {
        endTime_ = now;
        DecideOutcome(*manager);
    }
    // Must stay after DecideOutcome, which needs the clock as it stood a frame earlier.
    if (const game::TimerText* timer = Timer(*manager)) clockLeft_ = timer->remainingTime();
}

// The match clock sits somewhere on the HUD.
const game::TimerText* MatchRecorder::Timer(const game::GameManager& manager) {
    if (const game::TimerText* timer = timer_.get()) return timer;
    const game::PanelManager* panels = manager.panelManager.get();
    const engine::Entity* hud = panels ? panels->hudPanel.get() : nullptr;
    timer_ = hud ? hud->GetInChildren<game::TimerText>(true) : nullptr;
    return timer_.get();
}

// The match timer's own order: the win (time up, or exactly six dead with the player alive)
// is checked before the loss; a match left from the pause panel is lost whatever the clock.
void MatchRecorder::DecideOutcome(const game::GameManager& manager) {
    bool playerDead = false;
    for (const auto& root : manager.PlayerS) {
        if (const game::ParentCalculater* car = CarOf(root); car && car->mainPlayer) playerDead = car->_dieForUi;
    }
    // A win stops the clock at 0, so whether the time ran out is read from the frame before.
    const game::TimerText* timer = timer_.get();
    // With 0.01 s left a frame ago and a frame of 0.0167 s, the difference is about -0.0067, so
    // time is up; with 5 s left it is not. If no earlier frame found the timer, timeUp stays
    // false.
    const bool timeUp = timer && clockLeft_ - world_.time().deltaTime <= 0;
    // The order settles ties: a player who dies in the frame the clock runs out still wins, while
    // six dead with the player among them falls through to the loss.
    if (timer && timer->forfeited()) {
        current_.result = MatchResult::Lost;
        current_.endReason = EndReason::Left;
    } else if (timeUp) {
        current_.result = MatchResult::Won;
        current_.endReason = EndReason::Time;
    } else if (manager._playersDieCount == 6 && !playerDead) {
        current_.result = MatchResult::Won;
        current_.endReason = EndReason::SixDead;
    } else if (playerDead) {
        current_.result = MatchResult::Lost;
        current_.endReason = EndReason::PlayerDead;
    } else {
        // No other cause matched, so the match is booked as won on time.
        current_.result = MatchResult::Won;
        current_.endReason = EndReason::Time;
    }
}

void MatchRecorder::Close() {
    const game::GameManager* manager = game::GameManager::Instance();
    // Still empty when the arena was left before its first counted frame ended; the current order
    // then stands in.
    if (startOrder_.empty() && manager) startOrder_ = manager->PlayerS;
    for (const auto& root : startOrder_) {
        // Cars are listed in starting order but described as they are now; roots without a car are
        // skipped.
        if (const game::ParentCalculater* car = CarOf(root)) current_.cars.push_back(Describe(*car));
    }
    if (manager) {
        for (const auto& root : manager->PlayerS) {
            if (const game::ParentCalculater* car = CarOf(root)) current_.standings.push_back(car->thisname);
        }
    }
    // Play at 3.5 and the end at 93.5 gives 90 seconds; a match whose end was never seen keeps 0.
    if (endTime_ >= 0) current_.seconds = endTime_ - (playTime_ >= 0 ? playTime_ : firstFrameTime_);
    current_.prefsAfter = ReadSavedKeys();
    if (auto* services = world_.FindSystem<engine::ServicesSystem>()) {
        const auto& events = services->analytics().Events();
        current_.analytics.assign(events.begin(), events.end());
    }
    current_.sim = SimStats::From(frameMs_, gameSeconds_);
    current_.haptics = PlayedHaptics(world_) - hapticsAtOpen_;
    closed_.push_back(std::move(current_));
    current_ = MatchRecord{};
    startOrder_.clear();
    open_ = false;
}

std::vector<SavedValue> MatchRecorder::ReadSavedKeys() const {
    std::vector<SavedValue> values;
    auto* services = world_.FindSystem<engine::ServicesSystem>();
    if (!services) return values;
    const engine::PrefsStore& prefs = services->prefs();
    values.reserve(kSavedKeys.size());
    for (std::string_view key : kSavedKeys) {
        // A missing key stays distinct from a stored 0. The record keeps views of the key names,
        // so their text must outlive it.
        values.emplace_back(key, prefs.HasKey(key) ? std::optional<int>(prefs.GetInt(key)) : std::nullopt);
    }
    return values;
}

}  // namespace app
