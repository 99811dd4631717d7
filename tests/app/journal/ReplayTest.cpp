/*
 * Records matches by running the game, then plays their journals back in the same process and
 * compares exit codes, messages and reports. The fixture records one match for its whole suite;
 * its tests read that journal and write their own files beside it, leaving the shared one as it
 * was. The bad journals are made either by damaging the raw bytes or by editing a loaded Journal
 * and encoding it again. The last test stands apart from the fixture and records its own matches
 * through the monkey.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "app/MatchRun.h"
#include "app/journal/JournalFiles.h"
#include "app/journal/JournalCodec.h"
#include "app/journal/ReplayRunner.h"
#include "platform/core/Random.h"

namespace {

using app_test::JournalFiles;
using app_test::MatchRun;
using nlohmann::json;
namespace fs = std::filesystem;

// What one playback left behind. The exit code stays -1 until RunReplay has returned one.
struct Replay {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a replay with its two streams caught as strings. Arguments that do not parse fail the test
// here, but the replay is still run, so the caller gets a result to print.
Replay PlayBack(const std::vector<std::string>& args) {
    const app::CommandLine commandLine = app::CommandLine::Parse(args);
    EXPECT_TRUE(commandLine.error.empty()) << commandLine.error;
    std::ostringstream out, err;
    Replay replay;
    replay.exitCode = app::RunReplay(commandLine, out, err);
    replay.out = out.str();
    replay.err = err.str();
    return replay;
}

// The "sim" entry holds timings, which differ from run to run even when the match is the same. A
// report that is not JSON or lacks "matches" throws, which fails the calling test.
json MatchesWithoutTimings(const std::string& report) {
    json matches = json::parse(report).at("matches");
    for (json& match : matches) match.erase("sim");
    return matches;
}

// One short recorded match (seed 1: the player's car dies at the first hit), shared by the
// tests: its run, its journal's bytes and a folder for the journals the tests make.
class ReplayTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        run_ = new MatchRun(MatchRun::Play({"--headless", "--scene", "Arena", "--autoplay", "--seed", "1", "--set",
                                            "FrontArmor=1", "--set", "TipScene=1", "--set", "BoughtHealth=-6"},
                                           "replay"));
        const fs::path journals = MatchRun::Folder("replay") / "data" / "journal";
        // With no finished journal the path stays empty, which the first test reports; nothing is
        // asserted here.
        for (const auto& entry : fs::directory_iterator(journals))
            if (entry.path().filename().string().starts_with("finished-")) journal_ = entry.path();
        bytes_ = new std::vector<uint8_t>(JournalFiles::Read(journal_));
    }
    static void TearDownTestSuite() {
        delete bytes_;
        delete run_;
    }
    static fs::path Scratch(const std::string& name) { return MatchRun::Folder("replay") / name; }

    // Static because gtest builds a new fixture object for each test, while the recorded match has
    // to outlive them.
    static MatchRun* run_;
    static fs::path journal_;
    static std::vector<uint8_t>* bytes_;
};

MatchRun* ReplayTest::run_ = nullptr;
fs::path ReplayTest::journal_;
std::vector<uint8_t>* ReplayTest::bytes_ = nullptr;

TEST_F(ReplayTest, ARecordedMatchReplaysToItsEndWithEqualDigestsAndTheSameReport) {
    ASSERT_EQ(run_->exitCode, 0) << run_->output;
    ASSERT_FALSE(journal_.empty()) << "the match left no finished journal";
    std::string error;
    const auto journal = app::JournalCodec::Load(journal_.string(), error);
    ASSERT_TRUE(journal) << error;
    EXPECT_TRUE(journal->finished);
    // The first digest is due at frame 60, as the digests case below shows, so a match this long
    // has digests to compare.
    EXPECT_GE(journal->frames.size(), 120u);

    const fs::path report = Scratch("replayed.json");
    const Replay replay = PlayBack({"--replay", journal_.string(), "--headless", "--report", report.string()});
    ASSERT_EQ(replay.exitCode, 0) << replay.out << replay.err;
    EXPECT_NE(replay.out.find("every digest equal"), std::string::npos) << replay.out;
    EXPECT_EQ(replay.out.find("error: "), std::string::npos) << "a replay keeps no files, by choice: " << replay.out;
    std::ifstream in(report);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Compared as parsed JSON, so layout and key order do not matter, only the values.
    EXPECT_EQ(MatchesWithoutTimings(text), MatchesWithoutTimings(run_->report));
}

// Every journal that cannot be played back gives one "blockwreck: " line naming the problem
// and its exit code, and nothing else goes wrong.
TEST_F(ReplayTest, BadJournalsGiveOneClearLineAndAnExitCode) {
    std::string error;
    const auto journal = app::JournalCodec::Load(journal_.string(), error);
    // Stops before the byte arithmetic below: without a recorded journal bytes_ would be empty,
    // and end() - 20 would point before its start.
    ASSERT_TRUE(journal) << error;
    // Each edit works on a fresh copy, so changes do not add up from case to case. Encoding again
    // gives a well-formed file, so the case meets the check on the edited field and not the
    // checksum error that "flipped" expects.
    auto edited = [&](const std::function<void(app::Journal&)>& edit) {
        app::Journal copy = *journal;
        edit(copy);
        return JournalFiles::Encode(copy);
    };
    struct Case {
        const char* name;
        // Puts the case's file, folder or nothing at all at the given path and returns the path to
        // replay.
        std::function<fs::path(const fs::path&)> make;
        // 2 for a journal refused before play, 1 for one that was played and did not match its
        // digests.
        int exitCode;
        const char* says;
    };
    auto bytes = [](std::vector<uint8_t> content) {
        // Holds its own copy of the content, because it is called from the loop below, long after
        // bytes() has returned.
        return [content](const fs::path& file) {
            JournalFiles::Write(file, content);
            return file;
        };
    };
    std::vector<uint8_t> truncated(bytes_->begin(), bytes_->end() - 20);
    std::vector<uint8_t> flipped = *bytes_;
    // Turns over a single bit halfway through, leaving the length as it was: a byte 0x41 would
    // become 0x51.
    flipped[flipped.size() / 2] ^= 0x10;
    const Case cases[] = {
        {"truncated", bytes(truncated), 2, "truncated at byte"},
        {"flipped", bytes(flipped), 2, "checksum mismatch at byte"},
        {"version", bytes(edited([](app::Journal& j) { j.header.version = 2; })), 2, "format version 2, this game reads 1"},
        {"scene", bytes(edited([](app::Journal& j) { j.header.scene = "Nowhere"; })), 2, "the scene 'Nowhere'"},
        // A clock no game reaches: adding a frame would overflow its counter, or not move it.
        {"frame counter", bytes(edited([](app::Journal& j) { j.header.clock.frameCount = INT64_MAX; })), 2,
         "damaged header"},
        {"game clock", bytes(edited([](app::Journal& j) { j.header.clock.time = 1e300; })), 2, "damaged header"},
        {"real clock", bytes(edited([](app::Journal& j) { j.header.clock.realTime = -1; })), 2, "damaged header"},
        {"folder", [](const fs::path& file) { fs::create_directories(file); return file; }, 2, "is a folder"},
        {"missing", [](const fs::path& file) { return file; }, 2, "cannot be read"},
        {"text", bytes({'h', 'e', 'l', 'l', 'o'}), 2, "not a journal"},
        {"empty", bytes({}), 2, "not a journal"},
        // Another seed's match under these digests: the first digest tells them apart.
        {"digests",
         bytes(edited([](app::Journal& j) { j.header.random = engine::RandomGenerator(77).State(); })), 1,
         "diverged at frame 60 of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = c.make(Scratch(std::string("bad-") + c.name));
        const Replay replay = PlayBack({"--replay", file.string(), "--headless"});
        EXPECT_EQ(replay.exitCode, c.exitCode) << replay.out << replay.err;
        EXPECT_TRUE(replay.err.starts_with("blockwreck: --replay '")) << replay.err;
        EXPECT_NE(replay.err.find(c.says), std::string::npos) << replay.err;
        // Exactly one newline: together with the prefix check above, this rules out a second
        // message after the first.
        EXPECT_EQ(std::count(replay.err.begin(), replay.err.end(), '\n'), 1) << replay.err;
    }
}

// The tutorial and the arena matches the monkey plays from a fresh save (garage purchases
// and chest rooms between them) replay exactly from their journals.
TEST(ReplayJournals, EveryMatchTheMonkeyPlayedReplaysExactly) {
    const fs::path folder = MatchRun::Folder("replay-monkey");
    // Journals left by an earlier run would be replayed and counted too, and an old save would not
    // be a fresh start.
    fs::remove_all(folder);
    const auto cleanup = MatchRun::RemovedLater(folder);
    const app::CommandLine commandLine =
        app::CommandLine::Parse({"--headless", "--monkey", "300", "--seed", "2", "--data-dir", (folder / "data").string()});
    std::ostringstream out, err;
    ASSERT_EQ(app::RunGame(commandLine, out, err), 0) << err.str();
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(folder / "data" / "journal")) {
        // Only finished journals hold a whole match; one still named current or set aside as
        // damaged is passed over.
        if (!entry.path().filename().string().starts_with("finished-")) continue;
        SCOPED_TRACE(entry.path().filename().string());
        const Replay replay = PlayBack({"--replay", entry.path().string(), "--headless"});
        EXPECT_EQ(replay.exitCode, 0) << replay.err;
        ++replayed;
    }
    // Without a least count the test would pass on a folder with no finished journal, having
    // replayed nothing.
    EXPECT_GE(replayed, 2) << "the tutorial and an arena match";
}

}  // namespace
