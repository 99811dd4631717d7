/*
 * Runs a second copy of a match beside the host's, fed with the host's journal frames through
 * Append and advanced by Step. The game code finds its state through the current world, so calls
 * that touch the second world switch to it with a Visit and switch back on leaving. Nothing is
 * drawn until Show, which also builds the overlay that SetSlowMotion and SkipAt work on; before it
 * they have no effect.
 */
#include "app/killcam/KillCamWorld.h"

#include "app/journal/JournalCodec.h"
#include "app/journal/JournalPlayer.h"
#include "combat/ParentCalculater.h"
#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/AnalyticsRecorder.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/ServicesSystem.h"
#include "platform/ui/UiSystem.h"
#include "scenes/BuildList.h"

namespace app {
namespace {

// Room for a whole match's frames (with its results) and a frame's input (a few fingers'
// downs, moves and ups, keys), so that following the journal allocates nothing.
constexpr size_t kFrameRoom = 9000;
constexpr size_t kEventRoom = 8;

// Makes `world` current for a scope, and the world current before it current again after.
// The second world's log is held back: it says again what the match already said.
class Visit {
public:
    // The members are set before the body runs, so before_ holds the old world and the log is
    // already muted when the switch happens.
    explicit Visit(engine::World& world) : before_(engine::World::Current()) { world.MakeCurrent(); }
    ~Visit() {
        if (before_) before_->MakeCurrent();
    }
    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;

private:
    engine::World* before_;
    engine::LogMute quiet_;
};

}  // namespace

KillCamWorld::KillCamWorld(const JournalHeader& header, engine::World& host) : host_(host) {
    // Whatever world the steps below leave current, leaving the constructor brings back the one
    // from before, or the host if there was none.
    Visit back(host);
    world_ = std::make_unique<engine::World>(engine::WorldOptions{header.seed});
    auto& services = world_->System<engine::ServicesSystem>();
    for (const auto& [key, value] : header.keys) services.prefs().SetInt(key, value);
    // The host's match already reports these events; without this each would be counted twice.
    services.analytics().SetMuted(true);
    // Input comes from the journal, so the player's live presses must not reach this world and
    // make it drift.
    world_->System<engine::InputSystem>().readsWindow = false;
    auto& render = world_->System<engine::RenderSystem>();
    if (auto* hostRender = host.FindSystem<engine::RenderSystem>(); hostRender && hostRender->hasContext())
        render.ShareWindowOf(*hostRender);
    render.HoldDrawing(true);
    world_->SetBuildList(game::BuildList());
    // Only the header is known yet; the frames arrive later through Append.
    Journal journal;
    journal.header = header;
    player_ = &world_->InstallSystem(std::make_unique<JournalPlayer>(*world_, std::move(journal)));
    player_->Follow(kFrameRoom, kEventRoom);
    world_->LoadSceneNow(world_->SceneIndexOf(header.scene));
}

KillCamWorld::~KillCamWorld() {
    engine::LogMute quiet;
    // The current world may be the one being destroyed. Its address is kept to tell, and the host
    // is then made current in its place.
    engine::World* before = engine::World::Current();
    engine::World* own = world_.get();
    world_.reset();
    (before && before != own ? before : &host_)->MakeCurrent();
}

void KillCamWorld::Append(const JournalFrame& frame) { player_->Append(frame); }

int64_t KillCamWorld::journaled() const { return player_->frameCount(); }

int64_t KillCamWorld::played() const { return player_->played(); }

bool KillCamWorld::diverged() const { return player_->divergence().has_value(); }

void KillCamWorld::Step() {
    // With no journaled frame left there is no recorded frame time to run.
    if (player_->done()) return;
    Visit back(*world_);
    world_->RunFrame(player_->NextFrameTime());
}

// Goes on past the journal with the caller's frame time: when the kill-cam starts 240 frames
// behind, it takes 240 Steps and then 50 of these.
void KillCamWorld::StepBeyond(float frameTime) {
    Visit back(*world_);
    world_->RunFrame(frameTime);
}

void KillCamWorld::Redraw() {
    Visit back(*world_);
    world_->Redraw();
}

// Looks the car up by name because the host's entities are not this world's. Must run inside a
// Visit; a name no car bears gives an empty Ref, and a car without a body gives its root.
engine::Ref<engine::Entity> KillCamWorld::BodyOf(const std::string& car) {
    const game::GameManager* manager = game::GameManager::Instance();
    if (!manager) return {};
    for (const auto& root : manager->PlayerS) {
        engine::Entity* e = root.get();
        if (!e || e->name() != car) continue;
        const auto* damage = e->Get<game::ParentCalculater>();
        return damage && damage->body ? damage->body : root;
    }
    return {};
}

void KillCamWorld::Show(const std::string& killer, const std::string& victim) {
    Visit back(*world_);
    world_->System<engine::RenderSystem>().HoldDrawing(false);
    overlay_ = game::KillCamOverlay::Build(world_->scene());
    if (engine::Camera* camera = engine::Camera::main()) {
        shot_ = camera->entity().Add<game::KillCamShot>();
        shot_->killer = BodyOf(killer);
        shot_->victim = BodyOf(victim);
    }
}

void KillCamWorld::SetSlowMotion(bool slow) {
    // Called every kill-cam frame, so the world is switched only when the mark has to change.
    if (engine::Entity* mark = overlay_.slowMotion.get(); mark && mark->activeSelf() != slow) {
        Visit back(*world_);
        mark->SetActive(slow);
    }
}

bool KillCamWorld::SkipAt(engine::Vector2 screenPoint) {
    const engine::Button* skip = overlay_.skip.get();
    if (!skip) return false;
    Visit back(*world_);
    // The ray may hit a child of the button, such as its label, so the walk goes up through the
    // parents until it meets the button or runs out.
    for (engine::Entity* e = world_->System<engine::UiSystem>().Raycast(screenPoint); e;) {
        if (e == &skip->entity()) return true;
        engine::Transform* parent = e->transform().parent();
        e = parent ? &parent->entity() : nullptr;
    }
    return false;
}

}  // namespace app
