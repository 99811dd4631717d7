/*
 * Plays the whole game headless with random input, once per seeded case, and checks that it
 * neither crashes nor misses the scenes it has to reach. The parent process builds and parses the
 * arguments, then forks. The child runs the game and leaves its output in a file in the data
 * folder, which the parent reads after waitpid. The verdict comes from the exit status and from
 * the line of that output that starts with "reached: ".
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "app/CommandLine.h"
#include "app/GameRunner.h"

namespace {

struct MonkeyCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> mustReach;
};

void PrintTo(const MonkeyCase& c, std::ostream* os) { *os << c.name; }

// Each run plays through the real input path with sanitizers watching in the second build;
// together the cases reach every scene and panel, from a fresh save and from a player's.
class MonkeyTest : public ::testing::TestWithParam<MonkeyCase> {};

TEST_P(MonkeyTest, PlaysWithoutACrashOrAStuckScreenAndReachesItsScenes) {
    const MonkeyCase& c = GetParam();
    // The process id keeps test programs running at once apart, and the case name keeps the cases
    // of one program apart.
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("blockwreck-monkey-" + std::to_string(::getpid()) + "-" + c.name);
    std::filesystem::remove_all(dir);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--headless", "--data-dir", dir.string()});
    const app::CommandLine commandLine = app::CommandLine::Parse(args);
    ASSERT_TRUE(commandLine.error.empty()) << commandLine.error;
    // A process of its own, as on the command line: the run then does not depend on what
    // earlier tests left in the process.
    std::filesystem::create_directories(dir);
    const std::filesystem::path printedFile = dir / "printed.txt";
    const pid_t child = ::fork();
    // The child reports only through the file and its exit code. It leaves with _exit, so it never
    // returns into the test runner it was forked from.
    if (child == 0) {
        std::ostringstream out, err;
        const int rc = app::RunGame(commandLine, out, err);
        std::ofstream(printedFile) << out.str() << err.str();
        ::_exit(rc);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::ifstream in(printedFile);
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removed before the checks below, so a failed one leaves no folder behind; the output is
    // already in memory.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(WIFEXITED(status)) << "the monkey's game crashed";
    // Shows only the last 600 characters: with 1000 printed, the text from 400 on.
    EXPECT_EQ(WEXITSTATUS(status), 0) << printed.substr(printed.size() > 600 ? printed.size() - 600 : 0);

    const size_t line = printed.find("\nreached: ");
    ASSERT_NE(line, std::string::npos) << printed;
    // The match begins at the newline, so line + 1 skips it and the text runs up to the next
    // newline.
    const std::string reached = printed.substr(line + 1, printed.find('\n', line + 1) - line - 1);
    for (const std::string& scene : c.mustReach) {
        // "Arena 0" on the line means a count of zero and fails here; a name absent from the line
        // fails the next check.
        EXPECT_EQ(reached.find(scene + " 0"), std::string::npos) << reached;
        EXPECT_NE(reached.find(scene + " "), std::string::npos) << reached;
    }
    EXPECT_NE(printed.find("peak memory: "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, MonkeyTest,
    ::testing::Values(
        MonkeyCase{"fresh1", {"--monkey", "300", "--seed", "1"}, {"TipScene", "Upgrade", "Arena", "results"}},
        MonkeyCase{"fresh2", {"--monkey", "300", "--seed", "2"}, {"TipScene", "Upgrade", "Arena", "results", "chest room"}},
        MonkeyCase{"arena3",
                   {"--monkey", "500", "--seed", "3", "--scene", "Arena", "--set", "TipScene=1", "--set", "FrontArmor=1"},
                   {"Upgrade", "Arena", "results", "chest room"}}),
    [](const ::testing::TestParamInfo<MonkeyCase>& info) { return std::string(info.param.name); });

}  // namespace
