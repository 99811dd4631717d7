#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/CommandLine.h"
#include "app/PrefsCommand.h"

using app::CommandLine;

TEST(CommandLine, ParsesFlagsAndRejectsBadInput) {
    CommandLine ok = CommandLine::Parse(
        {"--headless", "--frames", "30", "--seed", "4294967295", "--data-dir", "/tmp/x", "--scene", "Arena",
         "--set", "Level=-5", "--set", "Coin=2147483647"});
    EXPECT_TRUE(ok.error.empty()) << ok.error;
    EXPECT_TRUE(ok.headless);
    EXPECT_EQ(ok.frames, 30);
    EXPECT_EQ(ok.seed, 4294967295u);
    EXPECT_EQ(ok.scene, "Arena");
    ASSERT_EQ(ok.sets.size(), 2u);
    EXPECT_EQ(ok.sets[0], (std::pair<std::string, int32_t>{"Level", -5}));
    EXPECT_EQ(ok.sets[1].second, 2147483647);

    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--set", "Level"},
        {"--set", "=3"},
        {"--set", "Level=2147483648"},
        {"--set", "Level=-2147483649"},
        {"--set", "Level=3x"},
        {"--frames"},
        {"--frames", "-1"},
        {"--seed", "-1"},
        {"prefs"},
        {"prefs", "get"},
        {"prefs", "set", "Level", "x"},
        {"--matches", "0"},
        {"--matches", "10001"},
        {"--matches", "two"},
        {"--report"},
        {"--report", "r.json"},
        {"--autoplay", "--screenshot", "x.png"},
        {"--pause-at", "20"},
        {"--autoplay", "--pause-at", "-1"},
        {"--autoplay", "--pause-at", "soon"},
    };
    for (const auto& args : bad) {
        EXPECT_FALSE(CommandLine::Parse(args).error.empty()) << args[0] << (args.size() > 1 ? " " + args[1] : "");
    }
    EXPECT_EQ(CommandLine::Parse({"--help"}).mode, CommandLine::Mode::Help);

    CommandLine autoplay = CommandLine::Parse({"--autoplay", "--report", "r.json"});
    EXPECT_TRUE(autoplay.error.empty()) << autoplay.error;
    EXPECT_EQ(autoplay.matches, 1) << "--autoplay alone plays one match";
    EXPECT_EQ(CommandLine::Parse({"--matches", "3", "--autoplay"}).matches, 3);
    EXPECT_EQ(CommandLine::Parse({"--autoplay", "--pause-at", "20"}).pauseAt, 20);
    EXPECT_LT(CommandLine::Parse({"--autoplay"}).pauseAt, 0);
}

TEST(CommandLine, PrefsCommandWritesListsAndReads) {
    std::string dir = ::testing::TempDir() + "prefs-cli-test";
    std::filesystem::remove_all(dir);
    auto run = [&](std::vector<std::string> args, std::string* output = nullptr) {
        args.push_back("--data-dir");
        args.push_back(dir);
        std::ostringstream out, err;
        int rc = app::RunPrefsCommand(CommandLine::Parse(args), out, err);
        if (output) *output = out.str();
        return rc;
    };
    EXPECT_EQ(run({"prefs", "set", "b", "2"}), 0);
    EXPECT_EQ(run({"prefs", "set", "a", "-1"}), 0);
    std::string text;
    EXPECT_EQ(run({"prefs", "list"}, &text), 0);
    EXPECT_EQ(text, "a=-1\nb=2\n");
    EXPECT_EQ(run({"prefs", "get", "b"}, &text), 0);
    EXPECT_EQ(text, "2\n");
    EXPECT_NE(run({"prefs", "get", "missing"}), 0);
    std::filesystem::remove_all(dir);
}
