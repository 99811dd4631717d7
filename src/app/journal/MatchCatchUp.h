#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/journal/JournalCodec.h"
#include "app/journal/JournalFolder.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiImage.h"


namespace app {

class JournalPlayer;
class JournalRecorder;

// Rebuilds a match the game was stopped in from its unfinished journal, in the world that
// goes on to play it. Begin puts the saved keys back as they were at the match's start (the
// match pays its rewards once, at its end, whether or not the first run got that far), holds
// the journal's player on the input and loads the journal's scene; the caller runs frames of
// NextFrameTime(), each followed by AfterFrame(), until done(). In a window the frames draw
// nothing but, every few hundredths of a second, one with a progress bar, and the world's
// sounds are held. HandOver then gives the input back, has the recorder go on appending to
// the same journal and pauses the match with the pause panel's 3-2-1. A catch-up that drifts from its digests puts the saved keys back as they were
// before Begin, the world's clocks and random state too, and moves the journal aside: the
// match can then be played from its start as if there had been no journal.
class MatchCatchUp {
public:
    static constexpr int kShowEveryMs = 200;
    // The unfinished journal in `folder`, when there is one the game can play on. A damaged
    // one (or one of another format or scene) is moved aside with one log line; an empty file
    // (killed before its header was written) is dropped.
    static std::optional<Journal> Find(const JournalFolder& folder, engine::World& world);

    MatchCatchUp(engine::World& world, Journal journal, JournalRecorder* recorder);
    ~MatchCatchUp();
    MatchCatchUp(const MatchCatchUp&) = delete;
    MatchCatchUp& operator=(const MatchCatchUp&) = delete;

    const JournalHeader& header() const;
    void Begin();
    bool done() const;
    // 0..1 of the frames caught up.
    float progress() const;
    float NextFrameTime() const;
    // False once a digest differed: the catch-up is over, error() says where.
    bool AfterFrame();
    void HandOver();
    const std::string& error() const { return error_; }

private:
    void Abandon();
    void ShowProgress(bool shown);

    engine::World& world_;
    JournalRecorder* recorder_;
    JournalPlayer* player_ = nullptr;
    std::optional<Journal> pending_;
    uint64_t journalBytes_ = 0;
    std::vector<std::pair<std::string, int>> keysBefore_;
    std::array<uint32_t, 4> randomBefore_{};
    engine::World::Clock clockBefore_;
    std::string error_;
    engine::Ref<engine::UiImage> bar_;
    std::chrono::steady_clock::time_point lastShown_;
};

}  // namespace app
