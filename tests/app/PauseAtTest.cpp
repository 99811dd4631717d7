#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "app/MatchRun.h"

namespace {

using app_test::MatchRun;
using nlohmann::json;

// Seed 1: a short lost match; seed 8: a full won one. Past the tutorial with the first saw.
std::vector<std::string> Args(const char* seed, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--headless", "--scene", "Arena", "--autoplay", "--seed", seed,
                                     "--set", "FrontArmor=1", "--set", "TipScene=1"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Plays a run in a child process, as on the command line, and returns its one match, or null.
json PlayInChild(const std::vector<std::string>& args, const std::string& name) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const MatchRun run = MatchRun::Play(args, name);
        std::_Exit(run.exitCode == 0 && run.reportWritten ? 0 : 1);
    }
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("blockwreck-" + name + "-" + std::to_string(pid));
    std::ifstream in(folder / "report.json");
    json match = json::parse(in, nullptr, false).at("matches").at(0);
    std::filesystem::remove_all(folder);
    return match;
}

// A pause in the countdown or in the middle of play, held and resumed with its 3-2-1, changes
// nothing but the frames the match took.
TEST(PauseAt, APausedMatchEndsExactlyAsAnUnpausedOne) {
    struct Case {
        const char* seed;
        const char* pauseAt;
    };
    for (const Case c : {Case{"1", "5"}, Case{"8", "20"}, Case{"8", "1"}}) {
        json plain = PlayInChild(Args(c.seed), "pause-plain");
        json paused = PlayInChild(Args(c.seed, {"--pause-at", c.pauseAt}), "pause-held");
        ASSERT_FALSE(plain.is_null() || paused.is_null()) << c.seed;
        EXPECT_GT(paused.at("frames").get<int>(), plain.at("frames").get<int>() + 180) << "held, then 3 s of 3-2-1";
        for (json* match : {&plain, &paused}) {
            match->erase("sim");
            match->erase("frames");
        }
        EXPECT_EQ(plain, paused) << "seed " << c.seed << ", paused at " << c.pauseAt;
    }
}

// Headless runs count the vibrations the match played (coin pickups); the setting silences them.
TEST(PauseAt, TheReportCountsVibrationsAndTheSettingSilencesThem) {
    const MatchRun on = MatchRun::Play(Args("1"), "haptics-on");
    const MatchRun off = MatchRun::Play(Args("1", {"--set", "Haptics=0"}), "haptics-off");
    ASSERT_TRUE(on.reportWritten && off.reportWritten) << on.output << off.output;
    const int vibrations = json::parse(on.report).at("matches").at(0).at("haptics").get<int>();
    EXPECT_GT(vibrations, 0);
    EXPECT_EQ(json::parse(off.report).at("matches").at(0).at("haptics").get<int>(), 0);
    EXPECT_NE(on.output.find("  Vibrations: " + std::to_string(vibrations) + "\n"),
              std::string::npos)
        << on.output;
    EXPECT_NE(off.output.find("  Vibrations: 0\n"), std::string::npos) << off.output;
    for (const char* name : {"haptics-on", "haptics-off"}) std::filesystem::remove_all(MatchRun::Folder(name));
}

}  // namespace
