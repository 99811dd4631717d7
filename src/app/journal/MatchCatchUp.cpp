/*
 * Brings an unfinished match back by playing its journal from the start, then lets the game go on
 * from there. Find picks a usable journal; Begin notes the present keys, random state and clock,
 * puts the journal's keys in and builds its scene with a JournalPlayer installed. The caller then
 * runs frames of NextFrameTime, with AfterFrame after each, until done, and ends with HandOver,
 * which returns input and journaling to the live game. If a digest differs, AfterFrame calls
 * Abandon, which restores what Begin noted.
 */
#include "app/journal/MatchCatchUp.h"

#include <filesystem>
#include <system_error>

#include "app/journal/JournalPlayer.h"
#include "app/journal/JournalRecorder.h"
#include "platform/core/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/AnalyticsRecorder.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/ServicesSystem.h"
#include "scenes/ResumeScreen.h"

namespace app {
namespace {

// Leaves the store with exactly the given keys: with a=1 and b=2 stored and only b=3 given, a is
// deleted and b becomes 3.
void ReplaceKeys(engine::PrefsStore& prefs, const std::vector<std::pair<std::string, int>>& keys) {
    for (const auto& [key, value] : prefs.Keys()) {
        bool kept = false;
        for (const auto& entry : keys) kept = kept || entry.first == key;
        if (!kept) prefs.DeleteKey(key);
    }
    for (const auto& [key, value] : keys) prefs.SetInt(key, value);
}

}  // namespace

std::optional<Journal> MatchCatchUp::Find(const JournalFolder& folder, engine::World& world) {
    std::error_code ec;
    if (!std::filesystem::exists(folder.Current(), ec)) return std::nullopt;
    // Killed in the instant between making the file and writing its header.
    if (std::filesystem::is_regular_file(folder.Current(), ec) && std::filesystem::file_size(folder.Current(), ec) == 0) {
        std::filesystem::remove(folder.Current(), ec);
        return std::nullopt;
    }
    std::string error;
    std::optional<Journal> journal = JournalCodec::Load(folder.Current().string(), error, true);
    if (journal && world.SceneIndexOf(journal->header.scene) < 0) error = "a match of an unknown scene";
    if (journal && error.empty() && journal->finished) error = "marked finished but not renamed";
    // A journal can load well and still be refused by the checks above. Moving it off the current
    // name keeps the next start from finding it again.
    if (!journal || !error.empty()) {
        const bool aside = folder.MoveCurrentAside();
        engine::Log::Warning("Journal: the unfinished match's journal cannot be played on (" + error + "); " +
                             (aside ? "moved aside" : "it could not be moved aside"));
        return std::nullopt;
    }
    // Even with no frame on disk it is played on: frames that never reached the disk may
    // have saved keys the header puts back.
    return journal;
}

// journalBytes_ reads from pending_, not from the moved-from parameter, so pending_ has to be
// declared before it in the class.
MatchCatchUp::MatchCatchUp(engine::World& world, Journal journal, JournalRecorder* recorder)
    : world_(world), recorder_(recorder), pending_(std::move(journal)), journalBytes_(pending_->bytes) {}

MatchCatchUp::~MatchCatchUp() = default;

const JournalHeader& MatchCatchUp::header() const { return player_ ? player_->journal().header : pending_->header; }

void MatchCatchUp::Begin() {
    auto& services = world_.System<engine::ServicesSystem>();
    keysBefore_ = services.prefs().Keys();
    randomBefore_ = world_.random().State();
    clockBefore_ = world_.clock();
    ReplaceKeys(services.prefs(), pending_->header.keys);
    // What the first run sent, it sent: the rebuilt frames send nothing again.
    services.analytics().SetMuted(true);
    // Without this the recorder would start a new journal as the scene is built, cutting the very
    // file being replayed to nothing and taking the input tap.
    if (recorder_) recorder_->Suspend(true);
    // Installed before the scene loads, because the player restores the random state and clock in
    // SceneBuilding.
    player_ = &world_.InstallSystem(std::make_unique<JournalPlayer>(world_, std::move(*pending_)));
    pending_.reset();
    world_.LoadSceneNow(world_.SceneIndexOf(header().scene));
    auto* render = world_.FindSystem<engine::RenderSystem>();
    if (!render || !render->hasContext()) return;
    bar_ = game::ResumeScreen::BuildProgress(world_.scene());
    if (auto* audio = world_.FindSystem<engine::AudioSystem>()) audio->Pause(true);
    lastShown_ = std::chrono::steady_clock::now();
    render->HoldDrawing(true);
}

// A few frames a second are drawn, so the bar moves without slowing the catch-up much (a
// phone's or a software renderer's frame takes tens of milliseconds).
void MatchCatchUp::ShowProgress(bool shown) {
    auto* render = world_.FindSystem<engine::RenderSystem>();
    engine::UiImage* bar = bar_.get();
    if (!render || !bar) return;
    if (!shown) {
        world_.Destroy(&bar->entity().transform().root()->entity(), 0);
        // Later calls find no bar and return early, so drawing and audio are let go once even when
        // AfterFrame and Abandon both end the display.
        bar_ = {};
        render->HoldDrawing(false);
        if (auto* audio = world_.FindSystem<engine::AudioSystem>()) audio->Pause(false);
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    const bool draw = now - lastShown_ > std::chrono::milliseconds(kShowEveryMs);
    if (draw) lastShown_ = now;
    bar->fillAmount = progress();
    render->HoldDrawing(!draw);
}

bool MatchCatchUp::done() const { return !player_ || player_->done(); }

float MatchCatchUp::progress() const {
    // No frames means nothing to catch up, and no count to divide by; otherwise 300 played of 1200
    // gives 0.25.
    if (!player_ || player_->journal().frames.empty()) return 1;
    return static_cast<float>(player_->played()) / static_cast<float>(player_->journal().frames.size());
}

float MatchCatchUp::NextFrameTime() const { return player_ ? player_->NextFrameTime() : 0.0f; }

bool MatchCatchUp::AfterFrame() {
    if (!player_ || !player_->divergence()) {
        ShowProgress(!done());
        return true;
    }
    // Only frames with a digest are checked, so this names where the drift was noticed; it may
    // have begun earlier.
    error_ = "the resumed match drifted from its journal at frame " + std::to_string(player_->divergence()->frame);
    Abandon();
    return false;
}

void MatchCatchUp::Abandon() {
    ShowProgress(false);
    auto& services = world_.System<engine::ServicesSystem>();
    ReplaceKeys(services.prefs(), keysBefore_);
    services.analytics().SetMuted(false);
    world_.random().SetState(randomBefore_);
    world_.RestoreClock(clockBefore_);
    player_->Release();
    player_->Finish();
    if (recorder_) {
        recorder_->Suspend(false);
        recorder_->folder().MoveCurrentAside();
    }
}

void MatchCatchUp::HandOver() {
    world_.System<engine::ServicesSystem>().analytics().SetMuted(false);
    // Read before Finish, which sets the count back to 0.
    const int64_t frames = player_->played();
    player_->Release();
    player_->Finish();
    if (recorder_) {
        recorder_->Suspend(false);
        // The recorder cuts the file to these bytes and counts on from `frames`, which keeps its
        // digests on multiples of kDigestEvery.
        recorder_->Adopt(journalBytes_, frames);
    }
    // The player takes the car back from a paused match, with the 3-2-1 of RESUME.
    JournalPlayer::HandBack();
}

}  // namespace app
