#include "app/killcam/KillCam.h"

#include <limits>

#include "combat/ParentCalculater.h"
#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "scenes/arena/ArenaScene.h"

namespace app {
namespace {

constexpr size_t kCarRoom = 16;
// A death this many frames before the match ends is the one that ended it (the clock notices
// a dead player in its next frame).
constexpr int64_t kEndingDeathFrames = 10;

const game::ParentCalculater* DamageOf(const engine::Entity* root) {
    return root ? root->Get<game::ParentCalculater>() : nullptr;
}

}  // namespace

KillCam::KillCam(engine::World& world, JournalRecorder& recorder) : world_(world), recorder_(recorder) {
    recorder_.SetListener(this);
    cars_.reserve(kCarRoom);
    pending_.reserve(64);
}

KillCam::~KillCam() { recorder_.SetListener(nullptr); }

KillCam* KillCam::InstallIn(engine::World& world, JournalRecorder* recorder) {
    if (!recorder) return nullptr;
    return &world.InstallSystem(std::make_unique<KillCam>(world, *recorder));
}

void KillCam::JournalStarted(const JournalHeader& header) {
    header_.reset();
    if (header.scene == game::ArenaScene::kName) header_ = header;
}

void KillCam::FrameJournaled(const JournalFrame& frame) {
    if (replay_ && !spent_) replay_->Append(frame);
}

// Built with the match, in the frame that loads it, so no frame of the match pays for it.
void KillCam::SceneLoaded(engine::Scene& scene) {
    replay_.reset();
    cars_.clear();
    spent_ = false;
    wasPlaying_ = false;
    lastDeath_ = -1;
    if (!header_ || scene.name() != header_->scene) return;
    replay_ = std::make_unique<KillCamWorld>(*header_, world_);
    header_.reset();
}

void KillCam::SceneUnloading(engine::Scene&) {
    replay_.reset();
    cars_.clear();
}

void KillCam::Shutdown() { replay_.reset(); }

void KillCam::EndFrame() {
    if (!replay_ || playing_ || spent_) return;
    CatchUp();
    if (!replay_) return;
    WatchCars();
    if (MatchEndedByDeath()) Start();
}

void KillCam::CatchUp() {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    while (replay_->journaled() - replay_->played() > kBehindFrames) {
        replay_->Step();
        if (std::chrono::duration<double, std::milli>(Clock::now() - start).count() > kCatchUpBudgetMs) break;
    }
    if (!replay_->diverged()) return;
    engine::Log::Warning("Kill-cam: its replay drifted from the match at frame " + std::to_string(replay_->played()) +
                         "; no kill-cam this match");
    replay_.reset();
}

void KillCam::WatchCars() {
    const game::GameManager* manager = game::GameManager::Instance();
    if (!manager) return;
    if (cars_.empty()) {
        for (const auto& root : manager->PlayerS) {
            if (cars_.size() < cars_.capacity()) cars_.push_back({root, 0, false});
        }
    }
    // Who died this frame, and whose count of kills went up with it.
    const engine::Entity* died = nullptr;
    for (Car& car : cars_) {
        const game::ParentCalculater* damage = DamageOf(car.root.get());
        if (!damage) continue;
        if (damage->_dieForUi && !car.dead) died = car.root.get();
        car.dead = damage->_dieForUi;
    }
    if (died) {
        victim_ = died->name();
        killer_ = KillerOf(*died);
        lastDeath_ = world_.time().frameCount;
    }
    for (Car& car : cars_) {
        if (const game::ParentCalculater* damage = DamageOf(car.root.get())) car.kills = damage->killCount;
    }
}

std::string KillCam::KillerOf(const engine::Entity& victim) const {
    for (const Car& car : cars_) {
        const game::ParentCalculater* damage = DamageOf(car.root.get());
        if (damage && damage->killCount > car.kills) return car.root->name();
    }
    // Knocked out with no killer named: the nearest car still going is the one to watch.
    const engine::Entity* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Car& car : cars_) {
        const engine::Entity* root = car.root.get();
        if (!root || root == &victim || car.dead) continue;
        const float d = glm::length(root->transform().position() - victim.transform().position());
        if (d < best) best = d, nearest = root;
    }
    return nearest ? nearest->name() : std::string();
}

// The player's car knocked out, or the last bot: the match has just left play for good.
bool KillCam::MatchEndedByDeath() {
    const game::GameManager* manager = game::GameManager::Instance();
    const bool inPlay = manager && manager->CheckState(game::GameState::Play);
    const bool left = wasPlaying_ && !inPlay;
    wasPlaying_ = inPlay;
    if (!left || lastDeath_ < 0 || world_.time().frameCount - lastDeath_ > kEndingDeathFrames) return false;
    bool playerDead = false;
    int botsGoing = 0;
    for (const Car& car : cars_) {
        const game::ParentCalculater* damage = DamageOf(car.root.get());
        if (!damage) continue;
        if (damage->mainPlayer) playerDead = damage->_dieForUi;
        else if (!damage->_dieForUi) ++botsGoing;
    }
    return playerDead || botsGoing == 0;
}

void KillCam::Start() {
    playing_ = true;
    skipped_ = false;
    ++shown_;
    const int64_t toFinalHit = replay_->journaled() - replay_->played();
    advanced_ = 0;
    slowFrom_ = toFinalHit - kSlowFrames;
    stopAt_ = toFinalHit + kAfterFrames;
    heldFrames_ = 0;
    replay_->Show(killer_, victim_);
    world_.SetStandIn(this);
    engine::Log::Info("Kill-cam: " + victim_ + " knocked out by " + (killer_.empty() ? "nobody" : killer_));
}

bool KillCam::Pressed() {
    auto* input = world_.FindSystem<engine::InputSystem>();
    if (!input) return false;
    // The match's world stands still: what the finger does now is the kill-cam's alone.
    input->TakePending(pending_);
    for (const engine::InputEvent& e : pending_) {
        const bool down = e.type == engine::InputEventType::MouseDown || e.type == engine::InputEventType::TouchDown;
        if (down && replay_->SkipAt(e.position)) return true;
    }
    return false;
}

bool KillCam::StandInFrame(float frameTime) {
    if (!replay_) return playing_ = false;
    if (Pressed()) {
        Stop(true);
        return false;
    }
    if (world_.quitRequested || advanced_ >= stopAt_) {
        Stop(false);
        return false;
    }
    const bool slow = advanced_ >= slowFrom_;
    replay_->SetSlowMotion(slow);
    // Half speed: every other frame shows the last one again.
    if (slow && heldFrames_++ % 2 == 1) {
        replay_->Redraw();
        return true;
    }
    if (replay_->played() < replay_->journaled()) replay_->Step();
    else replay_->StepBeyond(frameTime);
    ++advanced_;
    return true;
}

void KillCam::Stop(bool skipped) {
    playing_ = false;
    spent_ = true;
    skipped_ = skipped;
    // A finger lifted while the kill-cam had the screen never reached the match: nothing held
    // before it may stick after it.
    if (auto* input = world_.FindSystem<engine::InputSystem>()) input->Inject({engine::InputEventType::ReleaseAll});
}

}  // namespace app
