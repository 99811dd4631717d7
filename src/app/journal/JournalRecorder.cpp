#include "app/journal/JournalRecorder.h"

#include <algorithm>
#include <system_error>

#include "app/journal/JournalCodec.h"
#include "app/journal/JournalWriter.h"
#include "app/journal/MatchDigest.h"
#include "flow/GameManager.h"
#include "flow/PrefsKeys.h"
#include "flow/PanelManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/services/DataFolder.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/ServicesSystem.h"
#include "scenes/arena/ArenaScene.h"
#include "scenes/TipScene.h"

namespace app {

JournalRecorder::JournalRecorder(engine::World& world, JournalFolder folder, std::vector<std::string> scenes,
                                 uint32_t seed)
    : world_(world), folder_(std::move(folder)), scenes_(std::move(scenes)), seed_(seed) {
    frame_.events.reserve(engine::InputSystem::kMaxQueuedEvents);
    bytes_.reserve(JournalWriter::kReserved);
}

JournalRecorder::~JournalRecorder() = default;

JournalRecorder* JournalRecorder::InstallIn(engine::World& world, uint32_t seed) {
    auto* services = world.FindSystem<engine::ServicesSystem>();
    const engine::DataFolder* data = services ? services->dataFolder() : nullptr;
    if (!data || !data->Usable()) return nullptr;
    return &world.InstallSystem(std::make_unique<JournalRecorder>(
        world, JournalFolder(data->Path()), std::vector<std::string>{game::ArenaScene::kName, game::TipScene::kName}, seed));
}

bool JournalRecorder::IsMatch(const engine::Scene& scene) const {
    return std::find(scenes_.begin(), scenes_.end(), scene.name()) != scenes_.end();
}

int JournalRecorder::Quality() const {
    const auto* render = world_.FindSystem<engine::RenderSystem>();
    return render ? render->governor().level() : 0;
}

void JournalRecorder::Listen() {
    if (auto* input = world_.FindSystem<engine::InputSystem>()) input->SetTap(this);
}

void JournalRecorder::SceneBuilding(engine::Scene& scene) {
    if (IsMatch(scene) && !suspended_) Start();
}

void JournalRecorder::Start() {
    if (!folderReady_ && !(folderReady_ = folder_.Make())) {
        if (!problemReported_) engine::Log::Error("Journal: cannot make the folder \"" + folder_.path().string() + "\"; matches are not journaled");
        problemReported_ = true;
        return;
    }
    JournalHeader header;
    header.version = JournalCodec::kVersion;
    header.seed = seed_;
    header.scene = world_.scene().name();
    header.screenWidth = engine::Screen::width();
    header.screenHeight = engine::Screen::height();
    header.quality = quality_ = Quality();
    header.random = world_.random().State();
    header.clock = world_.clock();
    if (auto* services = world_.FindSystem<engine::ServicesSystem>()) header.keys = services->prefs().Keys();
    if (autopilotRandom_) header.autopilot = autopilotRandom_->State();
    bytes_.clear();
    JournalCodec::AppendMagic(bytes_);
    JournalCodec::AppendHeader(bytes_, header);
    retired_.reset();
    writer_ = std::make_unique<JournalWriter>(folder_.Current(), 0);
    writer_->Append(bytes_);
    frames_ = 0;
    settled_ = false;
    finished_.clear();
    screen_ = {header.screenWidth, header.screenHeight};
    Listen();
    if (listener_) listener_->JournalStarted(header);
}

void JournalRecorder::Adopt(uint64_t keptBytes, int64_t frames) {
    retired_.reset();
    writer_ = std::make_unique<JournalWriter>(folder_.Current(), keptBytes);
    bytes_.clear();
    JournalCodec::AppendHandOver(bytes_);
    writer_->Append(bytes_);
    frames_ = frames;
    settled_ = false;
    finished_.clear();
    screen_ = {engine::Screen::width(), engine::Screen::height()};
    quality_ = Quality();
    frameOpen_ = false;
    Listen();
}

void JournalRecorder::BeginFrame() {
    frameOpen_ = writer_ != nullptr;
    frame_.frameTime = world_.time().frameDeltaTime;
    frame_.events.clear();
    // The level a window's governor chose at the last frame's end holds for this one.
    frame_.quality.reset();
    if (frameOpen_ && Quality() != quality_) frame_.quality = quality_ = Quality();
}

void JournalRecorder::TapFrame(std::vector<engine::InputEvent>& events) {
    if (frameOpen_) frame_.events.assign(events.begin(), events.end());
}

void JournalRecorder::EndFrame() {
    if (!frameOpen_) return;
    WriteFrame();
    if (finished_.empty() && ResultSaved()) writer_->MoveTo(finished_ = folder_.NextFinished());
}

// The match's outcome is settled and paid for: the arena's result panel is up (a loss pays as
// it ends, a win as its panel opens), or the tutorial is marked done. A tutorial that starts
// done goes straight on to the garage and is settled from its first frame.
bool JournalRecorder::Settled() {
    if (world_.scene().name() == game::TipScene::kName) {
        auto* services = world_.FindSystem<engine::ServicesSystem>();
        return services && services->prefs().GetInt(game::keys::TipScene) != 0;
    }
    const game::GameManager* manager = game::GameManager::Instance();
    const game::PanelManager* panels = manager ? manager->panelManager.get() : nullptr;
    if (!panels || !manager->CheckState(game::GameState::Pause)) return false;
    const engine::Entity* won = panels->levelCompletePanel.get();
    const engine::Entity* lost = panels->gameOverPanel.get();
    return (won && won->activeInHierarchy()) || (lost && lost->activeInHierarchy());
}

// The finished name waits until the store's thread has put the keys of the frame the match
// was settled in into the file (the store hands its batch over before the journal's end of
// frame), so no kill finds the match finished and its rewards unsaved. A store that saves
// nothing has nothing to wait for.
bool JournalRecorder::ResultSaved() {
    auto* services = world_.FindSystem<engine::ServicesSystem>();
    const engine::PrefsStore* prefs = services && services->prefs().Persistent() ? &services->prefs() : nullptr;
    if (!settled_) {
        if (!Settled()) return false;
        settled_ = true;
        if (prefs) settledBatch_ = prefs->LastSubmittedBatch();
    }
    return !prefs || prefs->LastCommittedBatch() >= settledBatch_;
}

void JournalRecorder::WriteFrame() {
    frameOpen_ = false;
    ++frames_;
    frame_.digest.reset();
    if (frames_ % JournalCodec::kDigestEvery == 0) frame_.digest = MatchDigest::Of(world_);
    frame_.screen.reset();
    const std::pair<int, int> screen{engine::Screen::width(), engine::Screen::height()};
    if (screen != screen_) frame_.screen = screen_ = screen;
    bytes_.clear();
    JournalCodec::AppendFrame(bytes_, frame_);
    writer_->Append(bytes_);
    if (listener_) listener_->FrameJournaled(frame_);
    const auto* input = world_.FindSystem<engine::InputSystem>();
    if (input && input->focusLostThisFrame()) writer_->FlushSoon();
    ReportProblem();
}

void JournalRecorder::SceneUnloading(engine::Scene& scene) {
    if (!writer_ || !IsMatch(scene)) return;
    // The frame that leaves the match is its last: it goes in before the end mark.
    if (frameOpen_) WriteFrame();
    Finish();
}

void JournalRecorder::Finish() {
    bytes_.clear();
    JournalCodec::AppendEnd(bytes_);
    writer_->Append(bytes_);
    writer_->Finish(finished_.empty() ? folder_.NextFinished() : finished_, [folder = folder_] { folder.Prune(); });
    finished_.clear();
    retired_ = std::move(writer_);
}

void JournalRecorder::Flush() {
    if (writer_) writer_->Flush();
}

void JournalRecorder::ReportProblem() {
    if (problemReported_ || !writer_) return;
    const std::string problem = writer_->problem();
    if (problem.empty()) return;
    problemReported_ = true;
    engine::Log::Error("Journal: cannot write \"" + folder_.Current().string() + "\" (" + problem +
                       "); this match cannot be resumed");
}

void JournalRecorder::Shutdown() {
    if (auto* input = world_.FindSystem<engine::InputSystem>(); input && input->tap() == this) input->SetTap(nullptr);
    // A match still open stays unfinished on disk: the next start offers to resume it. One
    // not begun (the run ended in the frame that built it) holds nothing to resume.
    const bool empty = writer_ && frames_ == 0;
    writer_.reset();
    std::error_code ec;
    if (empty) std::filesystem::remove(folder_.Current(), ec);
    retired_.reset();
}

}  // namespace app
