#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "app/MatchRun.h"
#include "app/SavedKeys.h"
#include "app/MatchSession.h"
#include "app/journal/JournalCodec.h"
#include "app/journal/JournalFiles.h"
#include "app/journal/JournalFolder.h"
#include "app/journal/MatchCatchUp.h"
#include "app/journal/JournalRecorder.h"
#include "app/journal/SteppedMatch.h"
#include "flow/GameManager.h"
#include "scenes/arena/ArenaScene.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/ServicesSystem.h"
#include "scenes/TipScene.h"

namespace {

using app_test::JournalFiles;
using app_test::MatchRun;
using nlohmann::json;
namespace fs = std::filesystem;

// Seed 26: a won match of about 58 s, past the tutorial with the first saw.
std::vector<std::string> Args(const fs::path& folder) {
    return {"--headless", "--scene", "Arena", "--autoplay", "--seed", "26", "--set", "FrontArmor=1", "--set",
            "TipScene=1", "--data-dir", (folder / "data").string(), "--report", (folder / "report.json").string()};
}

// The game in a process of its own, as on the command line.
pid_t Start(const fs::path& folder) {
    const app::CommandLine commandLine = app::CommandLine::Parse(Args(folder));
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::ostringstream out, err;
        std::_Exit(app::RunGame(commandLine, out, err));
    }
    return pid;
}

bool Finished(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

json MatchOf(const fs::path& folder) {
    std::ifstream in(folder / "report.json");
    const json report = json::parse(in, nullptr, false);
    return report.is_discarded() ? json() : report.at("matches").at(0);
}

// The match journal a whole run left in its folder, given its finished name.
std::optional<app::Journal> FinishedJournalOf(const fs::path& folder, std::string& error) {
    fs::path finished;
    for (const auto& entry : fs::directory_iterator(folder / "data" / "journal"))
        if (entry.path().filename().string().starts_with("finished-")) finished = entry.path();
    return app::JournalCodec::Load(finished.string(), error);
}

// The game killed at a table of moments in the match (by how far its journal has come),
// started again and resumed ends the match with the standings and saved keys of the match
// played through.
TEST(ResumeTest, AMatchKilledMidwayAndResumedEndsAsIfNeverStopped) {
    const fs::path whole = MatchRun::Folder("resume-whole");
    fs::remove_all(whole);
    const auto cleanup = MatchRun::RemovedLater(whole);
    ASSERT_TRUE(Finished(Start(whole)));
    const json expected = MatchOf(whole);
    ASSERT_FALSE(expected.is_null());
    EXPECT_FALSE(expected.at("resumed"));

    // Bytes of journal on disk at each kill: its header alone (the frames played had not
    // reached the disk), mid play, and twice in a row, the second time in the resumed match.
    // (A kill on the results finds the journal finished: the next test.)
    const std::vector<std::vector<uintmax_t>> table = {{1}, {64 << 10}, {32 << 10, 96 << 10}};
    for (const std::vector<uintmax_t>& kills : table) {
        const uintmax_t bytes = kills.front();
        const std::string name = std::to_string(bytes) + "-" + std::to_string(kills.size());
        SCOPED_TRACE("killed at " + name);
        const fs::path folder = MatchRun::Folder("resume-" + name);
        fs::remove_all(folder);
        const auto removed = MatchRun::RemovedLater(folder);
        const fs::path journal = folder / "data" / "journal" / "current.bwj";
        std::error_code ec;
        for (const uintmax_t at : kills) {
            const pid_t pid = Start(folder);
            ASSERT_GT(pid, 0);
            int status = 0;
            bool exited = false;
            while (!(exited = ::waitpid(pid, &status, WNOHANG) == pid)) {
                if (fs::exists(journal, ec) && fs::file_size(journal, ec) >= at && !ec) break;
                ::usleep(200);
            }
            ASSERT_FALSE(exited) << "the match ended before its journal reached " << at << " bytes";
            ::kill(pid, SIGKILL);
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFSIGNALED(status));
        }

        ASSERT_TRUE(Finished(Start(folder)));
        const json resumed = MatchOf(folder);
        ASSERT_FALSE(resumed.is_null());
        EXPECT_EQ(resumed.at("standings"), expected.at("standings"));
        EXPECT_EQ(resumed.at("prefsAfter"), expected.at("prefsAfter"));
        EXPECT_EQ(resumed.at("result"), expected.at("result"));
        EXPECT_EQ(resumed.at("cars"), expected.at("cars"));
        EXPECT_TRUE(resumed.at("resumed"));
        EXPECT_FALSE(fs::exists(journal, ec)) << "the resumed match's journal was not finished";
    }
}

json SavedKeysOf(const engine::PrefsStore& prefs) {
    json keys = json::object();
    for (std::string_view key : app::kSavedKeys) {
        const std::string name(key);
        keys[name] = prefs.HasKey(key) ? json(prefs.GetInt(key)) : json();
    }
    return keys;
}

// The game killed on the results of a won match, its rewards saved: the next start finds no
// match cut off and plays a new one from the saved keys, which are those the match played
// through had at that frame (paid once, nothing lost).
TEST(ResumeTest, AGameKilledOnTheResultsOffersNothingToResume) {
    const fs::path folder = MatchRun::Folder("resume-results");
    fs::remove_all(folder);
    const auto removed = MatchRun::RemovedLater(folder);
    const fs::path journals = folder / "data" / "journal";
    const fs::path frameFile = folder / "killed-at";
    constexpr int64_t kFrameCap = 12000;
    constexpr int64_t kResultFrames = 150;

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        app_test::SteppedMatch match(26, app_test::kFirstSaw, folder / "data",
                                     [](engine::World& world) { app::JournalRecorder::InstallIn(world, 26); });
        const fs::path current = journals / "current.bwj";
        bool seen = false;
        std::error_code ec;
        // Until the journal has gone from "current" to a finished one (the writer renames it
        // a moment after the result panel opens, a second after the match ends), the results
        // screen playing on meanwhile; at most kResultFrames into the results.
        int64_t onResults = 0;
        for (int64_t frame = 0; frame < kFrameCap && onResults < kResultFrames; ++frame) {
            match.Step();
            const bool there = fs::exists(current, ec);
            if (seen && !there) break;
            seen = seen || there;
            const game::GameManager* manager = game::GameManager::Instance();
            if (manager && manager->CheckState(game::GameState::Pause)) ++onResults;
        }
        const game::GameManager* manager = game::GameManager::Instance();
        if (!manager || !manager->CheckState(game::GameState::Pause)) std::_Exit(3);
        std::ofstream(frameFile) << match.world.time().frameCount << '\n';
        ::raise(SIGKILL);
        std::_Exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the match did not reach its results (exit " << WEXITSTATUS(status) << ")";
    std::error_code ec;
    EXPECT_FALSE(fs::exists(journals / "current.bwj", ec));
    int finished = 0;
    for (const auto& entry : fs::directory_iterator(journals))
        finished += entry.path().filename().string().starts_with("finished-");
    EXPECT_EQ(finished, 1);

    // The same match played through, in memory, to the frame of the kill.
    int64_t killedAt = 0;
    std::ifstream(frameFile) >> killedAt;
    ASSERT_GT(killedAt, 0);
    json through;
    {
        app_test::SteppedMatch match(26);
        while (match.world.time().frameCount < killedAt) match.Step();
        through = SavedKeysOf(match.world.System<engine::ServicesSystem>().prefs());
    }

    ASSERT_TRUE(Finished(Start(folder)));
    const json next = MatchOf(folder);
    ASSERT_FALSE(next.is_null());
    EXPECT_FALSE(next.at("resumed"));
    EXPECT_EQ(next.at("prefsBefore"), through) << "the rewards were paid once";
}

// The tutorial is settled once it is marked done, on its ending screens: a game closed there
// (before the scene is left) has no match to offer back, and its journal is kept as finished.
TEST(ResumeTest, AGameClosedOnTheTutorialsEndingOffersNothingToResume) {
    const fs::path folder = MatchRun::Folder("resume-tutorial");
    fs::remove_all(folder);
    const auto removed = MatchRun::RemovedLater(folder);
    const fs::path journals = folder / "data" / "journal";
    std::error_code ec;
    {
        app_test::SteppedMatch match(
            7, {}, folder / "data", [](engine::World& world) { app::JournalRecorder::InstallIn(world, 7); },
            game::TipScene::kName);
        engine::PrefsStore& prefs = match.world.System<engine::ServicesSystem>().prefs();
        for (int frame = 0; frame < 18000 && prefs.GetInt("TipScene") == 0; ++frame) match.Step();
        ASSERT_EQ(prefs.GetInt("TipScene"), 1) << "the tutorial did not end";
        ASSERT_TRUE(fs::exists(journals / "current.bwj", ec));
        // Its keys in the file, the next frame renames the journal (the writer's thread does
        // it by the time the world is closed).
        ASSERT_TRUE(prefs.Sync());
        match.Step();
        EXPECT_EQ(match.world.scene().name(), game::TipScene::kName);
    }
    EXPECT_FALSE(fs::exists(journals / "current.bwj", ec)) << "the finished tutorial would be offered back";
    int finished = 0;
    for (const auto& entry : fs::directory_iterator(journals))
        finished += entry.path().filename().string().starts_with("finished-");
    EXPECT_EQ(finished, 1);
}

// An unfinished journal the game cannot play on (damaged, of another format, or drifting from
// its digests) is moved aside, the saved keys stay as they were and the match is played
// from its start.
TEST(ResumeTest, AnUnfinishedJournalThatFailsIsMovedAsideAndTheGameStartsNormally) {
    const fs::path whole = MatchRun::Folder("resume-source");
    fs::remove_all(whole);
    const auto cleanup = MatchRun::RemovedLater(whole);
    ASSERT_TRUE(Finished(Start(whole)));
    const json expected = MatchOf(whole);
    std::string error;
    std::optional<app::Journal> journal = FinishedJournalOf(whole, error);
    ASSERT_TRUE(journal) << error;
    journal->finished = false;
    journal->frames.resize(journal->frames.size() / 2);
    auto edited = [&](auto edit) {
        app::Journal copy = *journal;
        edit(copy);
        return JournalFiles::Encode(copy);
    };
    std::vector<uint8_t> flipped = edited([](app::Journal&) {});
    flipped[flipped.size() / 3] ^= 0x01;
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"flipped", flipped},
        {"version", edited([](app::Journal& j) { j.header.version = 9; })},
        {"drifting", edited([](app::Journal& j) { j.header.random = engine::RandomGenerator(5).State(); })},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const fs::path folder = MatchRun::Folder(std::string("resume-bad-") + name);
        fs::remove_all(folder);
        const auto removed = MatchRun::RemovedLater(folder);
        fs::create_directories(folder / "data" / "journal");
        JournalFiles::Write(folder / "data" / "journal" / "current.bwj", bytes);
        ASSERT_TRUE(Finished(Start(folder)));
        const json match = MatchOf(folder);
        ASSERT_FALSE(match.is_null());
        EXPECT_FALSE(match.at("resumed"));
        EXPECT_EQ(match.at("prefsBefore"), expected.at("prefsBefore"));
        EXPECT_EQ(match.at("prefsAfter"), expected.at("prefsAfter"));
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(folder / "data" / "journal"))
            aside += entry.path().filename().string().starts_with("damaged-");
        EXPECT_EQ(aside, 1);
    }
}


// A match held paused for long before the game was stopped has more frames in its journal
// than the cap on one match; resumed, it plays on to its end (the cap counts what is played
// after the catch-up). Here the cap is cut to 2000 frames and the journal to three quarters of
// a whole match (some 2800 frames).
TEST(ResumeTest, AResumedMatchLongerThanTheCapPlaysOnToItsEnd) {
    const fs::path whole = MatchRun::Folder("resume-capped-whole");
    const fs::path folder = MatchRun::Folder("resume-capped");
    fs::remove_all(whole);
    fs::remove_all(folder);
    const auto removedWhole = MatchRun::RemovedLater(whole);
    const auto removed = MatchRun::RemovedLater(folder);
    ASSERT_TRUE(Finished(Start(whole)));
    std::string error;
    std::optional<app::Journal> journal = FinishedJournalOf(whole, error);
    ASSERT_TRUE(journal) << error;
    constexpr int64_t kCap = 2000;
    ASSERT_GT(journal->frames.size() * 3 / 4, static_cast<size_t>(kCap));
    journal->frames.resize(journal->frames.size() * 3 / 4);
    journal->finished = false;
    const app::JournalFolder journals(folder / "data");
    ASSERT_TRUE(journals.Make());
    JournalFiles::Write(journals.Current(), JournalFiles::Encode(*journal));

    engine::World world(engine::WorldOptions{32});
    app_test::SetUpArenaWorld(world, app_test::kFirstSaw, folder / "data");
    std::optional<app::Journal> unfinished = app::MatchCatchUp::Find(journals, world);
    ASSERT_TRUE(unfinished);
    app::MatchCatchUp catchUp(world, std::move(*unfinished), nullptr);
    app::MatchSession session(world, 1, true, kCap);
    session.ResumeWith(&catchUp);
    EXPECT_TRUE(session.Play(world.SceneIndexOf(game::ArenaScene::kName), -1, false)) << session.error();
    ASSERT_EQ(session.matches().size(), 1u);
    EXPECT_TRUE(session.matches()[0].ended());
}

}  // namespace
