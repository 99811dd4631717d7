#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/journal/JournalData.h"
#include "app/journal/JournalFolder.h"
#include "platform/core/WorldSystem.h"
#include "platform/input/InputTap.h"

namespace engine {
class RandomGenerator;
class World;
}  // namespace engine

namespace app {

class JournalWriter;

// Told of a journal as it is written: its header when a match starts (not when a resumed one
// goes on), and each frame as it ends. Called inside the recording world's frame.
class JournalListener {
public:
    virtual ~JournalListener() = default;
    virtual void JournalStarted(const JournalHeader& header) = 0;
    virtual void FrameJournaled(const JournalFrame& frame) = 0;
};

// Journals every match scene the world plays: when one is built it starts "current.bwj"
// with the header, then appends each frame's time and input (and the match digest every
// JournalCodec::kDigestEvery frames). Once the match is settled (the arena's result panel is
// up, the tutorial is marked done) and the saved keys of that frame are in the store's file,
// the journal is renamed to its finished name: a game stopped on the results has nothing to
// resume. Its frames go on until the scene is left, when the end mark goes in, so a replay
// still shows the whole scene. The bytes go to a
// JournalWriter; a frame costs a few microseconds and no allocation. The window losing focus
// has the writer flush at once.
class JournalRecorder : public engine::WorldSystem, public engine::InputTap {
public:
    // `scenes`: the names of the scenes that are matches.
    JournalRecorder(engine::World& world, JournalFolder folder, std::vector<std::string> scenes, uint32_t seed);
    ~JournalRecorder() override;
    // Installs a recorder of the arena and tutorial matches in the journal folder of the
    // world's data folder; nothing (nullptr) when the world keeps its data in memory.
    static JournalRecorder* InstallIn(engine::World& world, uint32_t seed);

    engine::SystemRole role() const override { return engine::SystemRole::Journal; }

    // The autopilot's generator, whose state goes into each header so that a resumed match
    // is driven on exactly as it was.
    void SetAutopilotRandom(const engine::RandomGenerator* random) { autopilotRandom_ = random; }
    // Takes over the journal of a match resumed from it: `keptBytes` of "current.bwj" are
    // valid and hold `frames` frames, all played since; the next frame is appended there.
    void Adopt(uint64_t keptBytes, int64_t frames);

    bool journaling() const { return writer_ != nullptr; }
    // One listener at a time (nullptr: none); it must outlive its use or be taken off.
    void SetListener(JournalListener* listener) { listener_ = listener; }
    // While suspended no new journal is started (a match is being rebuilt from its own).
    void Suspend(bool suspended) { suspended_ = suspended; }
    const JournalFolder& folder() const { return folder_; }
    // Blocks until the journal so far is on disk (tests).
    void Flush();

    void BeginFrame() override;
    void TapFrame(std::vector<engine::InputEvent>& events) override;
    void EndFrame() override;
    void SceneUnloading(engine::Scene& scene) override;
    void SceneBuilding(engine::Scene& scene) override;
    void Shutdown() override;

private:
    bool IsMatch(const engine::Scene& scene) const;
    void Start();
    void WriteFrame();
    bool Settled();
    bool ResultSaved();
    void Finish();
    void ReportProblem();
    void Listen();
    int Quality() const;

    engine::World& world_;
    JournalFolder folder_;
    std::vector<std::string> scenes_;
    uint32_t seed_;
    const engine::RandomGenerator* autopilotRandom_ = nullptr;
    JournalListener* listener_ = nullptr;
    std::unique_ptr<JournalWriter> writer_;
    // A finished journal's writer, kept until its thread is surely done.
    std::unique_ptr<JournalWriter> retired_;
    bool folderReady_ = false;
    bool suspended_ = false;
    bool problemReported_ = false;
    bool frameOpen_ = false;
    int64_t frames_ = 0;
    // The match is settled; the store's batch that holds the frame it was settled in.
    bool settled_ = false;
    uint64_t settledBatch_ = 0;
    // The finished name the journal took once the result was saved (empty: not yet).
    std::filesystem::path finished_;
    std::pair<int, int> screen_{0, 0};
    int quality_ = 0;
    JournalFrame frame_;
    std::vector<uint8_t> bytes_;
};

}  // namespace app
