/*
 * Feeds a recorded journal into a running world, one journal frame per world frame. Building the
 * journal's scene restores the random state, clock, screen size and quality; from then on
 * BeginFrame, TapFrame and EndFrame work on the frame at next_, which moves on only when that
 * frame is closed. EndFrame or SceneUnloading closes it, whichever comes first, and inFrame_ keeps
 * the other from closing it again. The first digest that differs is kept, and no digest is checked
 * after it.
 */
#include "app/journal/JournalPlayer.h"

#include "app/journal/MatchDigest.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "ui/PausePanel.h"

namespace app {

JournalPlayer::JournalPlayer(engine::World& world, Journal journal) : world_(world), journal_(std::move(journal)) {
    world_.System<engine::InputSystem>().SetTap(this);
}

JournalPlayer::~JournalPlayer() = default;

void JournalPlayer::Release() {
    // The tap may belong to another system by now, such as the recorder after its Listen; only
    // this player's own registration is taken off.
    if (auto* input = world_.FindSystem<engine::InputSystem>(); input && input->tap() == this) input->SetTap(nullptr);
}

void JournalPlayer::Finish() {
    inFrame_ = false;
    journal_.frames = {};
    next_ = 0;
}

void JournalPlayer::Follow(size_t frames, size_t events) {
    following_ = true;
    appended_ = 0;
    // The slots made here are blank until Append fills them, so frameCount() goes by appended_:
    // after Follow(100, 8) and two Appends it is 2, and slot 2 is not played yet.
    journal_.frames.resize(frames);
    for (JournalFrame& frame : journal_.frames) frame.events.reserve(events);
}

void JournalPlayer::Append(const JournalFrame& frame) {
    const auto at = static_cast<size_t>(appended_++);
    if (!following_ || at >= journal_.frames.size()) {
        journal_.frames.push_back(frame);
        return;
    }
    JournalFrame& slot = journal_.frames[at];
    slot.frameTime = frame.frameTime;
    slot.digest = frame.digest;
    slot.screen = frame.screen;
    slot.quality = frame.quality;
    slot.events.assign(frame.events.begin(), frame.events.end());
}

void JournalPlayer::HandBack() {
    if (game::PausePanel* pause = game::PausePanel::Instance()) {
        pause->Pause();
        pause->Resume();
    }
}

// Where an earlier resume handed the match back, it paused: so does the replay, before the
// next frame and before anything reads the world for it.
void JournalPlayer::HandBackAfter(int64_t frames) const {
    for (int64_t at : journal_.handOvers) {
        if (at == frames) HandBack();
    }
}

void JournalPlayer::SceneLoaded(engine::Scene& scene) {
    // A resume with no frame to catch up handed the match back as soon as it was built.
    if (started_ && next_ == 0 && !done() && scene.name() == journal_.header.scene) HandBackAfter(0);
}

void JournalPlayer::SceneBuilding(engine::Scene& scene) {
    if (started_ || scene.name() != journal_.header.scene) return;
    started_ = true;
    // The recorder reads these values in its own SceneBuilding, so they are put back at the same
    // point of the build.
    world_.random().SetState(journal_.header.random);
    world_.RestoreClock(journal_.header.clock);
    engine::Screen::SetSize(journal_.header.screenWidth, journal_.header.screenHeight);
    SetQuality(journal_.header.quality);
}

void JournalPlayer::SetQuality(int level) {
    // The recording's levels, not this machine's load, decide.
    if (auto* render = world_.FindSystem<engine::RenderSystem>()) {
        render->adaptiveQuality = false;
        render->SetQualityLevel(level);
    }
}

void JournalPlayer::BeginFrame() {
    inFrame_ = started_ && !done();
    if (!inFrame_) return;
    const JournalFrame& frame = journal_.frames[static_cast<size_t>(next_)];
    if (frame.quality) SetQuality(*frame.quality);
}

void JournalPlayer::TapFrame(std::vector<engine::InputEvent>& events) {
    if (!inFrame_) return;
    const JournalFrame& frame = journal_.frames[static_cast<size_t>(next_)];
    events.assign(frame.events.begin(), frame.events.end());
    if (frame.screen) engine::Screen::SetSize(frame.screen->first, frame.screen->second);
}

void JournalPlayer::EndFrame() {
    if (inFrame_) EndRecordedFrame();
}

void JournalPlayer::SceneUnloading(engine::Scene& scene) {
    // The recording closed the frame that left its scene here, and took its digest here.
    if (inFrame_ && scene.name() == journal_.header.scene) EndRecordedFrame();
}

void JournalPlayer::EndRecordedFrame() {
    inFrame_ = false;
    const JournalFrame& frame = journal_.frames[static_cast<size_t>(next_)];
    ++next_;
    // After the last frame no pause is made here: MatchCatchUp::HandOver makes its own.
    if (!done()) HandBackAfter(next_);
    if (!frame.digest || divergence_) return;
    const uint64_t found = MatchDigest::Of(world_);
    // next_ has already moved on, so frames count from 1: a mismatch in frames[119] is reported as
    // frame 120.
    if (found != *frame.digest) divergence_ = Divergence{next_, *frame.digest, found};
}

}  // namespace app
