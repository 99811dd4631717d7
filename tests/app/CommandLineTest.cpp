/*
 * Feeds argument lists to CommandLine::Parse and checks the fields it fills or the error it
 * leaves, which is empty when the line is accepted. Some tests hand the parsed line on to
 * RunPrefsCommand, RunGame or CheckPaths, with string streams catching the output, and compare
 * exit codes and text. Refusals get as much attention as successes: whatever was typed has to come
 * back short and without raw control characters. Tests that use the disk keep to a folder under
 * the test temp folder and remove it at their end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "app/PrefsCommand.h"

using app::CommandLine;

TEST(CommandLine, ParsesFlagsAndRejectsBadInput) {
    // The numbers sit on the edge of their types: 4294967295 is the largest unsigned 32-bit value
    // and 2147483647 the largest signed one. The two --set options must both be kept, in the order
    // given.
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

    // Each of these must leave an error. 2147483648 and -2147483649 lie one step past either end
    // of a signed 32-bit integer, and "3x" is a number with something left over. Other entries are
    // refused for their company: --pause-at 20 is accepted further down with --autoplay but not
    // here on its own, and --replay may not be joined by --set or --data-dir.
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
        {"--data-dir", ""},
        {"--scene", ""},
        {"--screenshot", ""},
        {"--window", "1920"},
        {"--window", "0x1080"},
        {"--window", "1920x-1"},
        {"--window", "1920x1080x2"},
        {"--window", "9000x100"},
        {"--pause-at", "20"},
        {"--autoplay", "--pause-at", "-1"},
        {"--autoplay", "--pause-at", "soon"},
        {"--replay"},
        {"--replay", ""},
        {"--replay", "j.bwj", "--autoplay"},
        {"--autoplay", "--replay", "j.bwj"},
        {"--replay", "j.bwj", "--set", "Coin=3"},
        {"--replay", "j.bwj", "--data-dir", "/tmp/x"},
        {"prefs", "--replay", "j.bwj"},
        {"--stage", "calm"},
        {"--stage"},
        {"--seconds", "5"},
        {"--quality", "2"},
        {"--stage", "busiest", "--seconds", "0"},
        {"--stage", "busiest", "--seconds", "3601"},
        {"--stage", "busiest", "--quality", "8"},
        {"--stage", "busiest", "--quality", "-1"},
        {"--stage", "busiest", "--split", "gpu"},
        {"--stage", "busiest", "--autoplay"},
        {"--stage", "busiest", "--data-dir", "/tmp/x"},
        {"--stage", "busiest", "--frames", "10"},
    };
    for (const auto& args : bad) {
        EXPECT_FALSE(CommandLine::Parse(args).error.empty()) << args[0] << (args.size() > 1 ? " " + args[1] : "");
    }
    EXPECT_EQ(CommandLine::Parse({"--help"}).mode, CommandLine::Mode::Help);
    CommandLine window = CommandLine::Parse({"--window", "1920x1080"});
    EXPECT_EQ(window.windowWidth, 1920);
    EXPECT_EQ(window.windowHeight, 1080);

    CommandLine autoplay = CommandLine::Parse({"--autoplay", "--report", "r.json"});
    EXPECT_TRUE(autoplay.error.empty()) << autoplay.error;
    EXPECT_EQ(autoplay.matches, 1) << "--autoplay alone plays one match";
    // The order of the two flags must not matter: a later --autoplay may not put the count back to
    // its default of 1.
    EXPECT_EQ(CommandLine::Parse({"--matches", "3", "--autoplay"}).matches, 3);
    EXPECT_EQ(CommandLine::Parse({"--autoplay", "--pause-at", "20"}).pauseAt, 20);
    // A negative value stands for no pause; it cannot be mixed up with a typed -1, which is
    // refused in the list above.
    EXPECT_LT(CommandLine::Parse({"--autoplay"}).pauseAt, 0);

    CommandLine stage = CommandLine::Parse({"--stage", "busiest", "--quality", "auto", "--split", "cpu"});
    EXPECT_TRUE(stage.error.empty()) << stage.error;
    EXPECT_EQ(stage.stageSeconds, 10) << "the default";
    // The word "auto" is the way to get this value, as a typed --quality -1 is refused above.
    EXPECT_EQ(stage.quality, -1) << "auto: the governor adapts";
    EXPECT_TRUE(stage.splitPasses);
    EXPECT_EQ(stage.splitClock, "cpu");
    EXPECT_EQ(CommandLine::Parse({"--stage", "busiest", "--quality", "7", "--seconds", "3"}).quality, 7);

    CommandLine replay = CommandLine::Parse({"--replay", "j.bwj", "--headless", "--report", "r.json"});
    EXPECT_TRUE(replay.error.empty()) << replay.error;
    EXPECT_EQ(replay.mode, CommandLine::Mode::Replay);
    EXPECT_EQ(replay.replay, "j.bwj");
}

TEST(CommandLine, PrefsCommandWritesListsAndReads) {
    std::string dir = ::testing::TempDir() + "prefs-cli-test";
    std::filesystem::remove_all(dir);
    // Each call parses and runs a whole command of its own, so list and get succeed only if the
    // earlier set commands left their values where a later command finds them.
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
    // Though b was stored first, a is listed first: the list is ordered by name.
    EXPECT_EQ(text, "a=-1\nb=2\n");
    EXPECT_EQ(run({"prefs", "get", "b"}, &text), 0);
    EXPECT_EQ(text, "2\n");
    EXPECT_NE(run({"prefs", "get", "missing"}), 0);
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, EchoedNamesAreEscapedAndCut) {
    EXPECT_EQ(app::Printable("Arena"), "Arena");
    // Of the eight bytes passed in, 0x0a, 0x1b and 0x7f each come out as four visible characters,
    // and the other five are unchanged.
    EXPECT_EQ(app::Printable(std::string("a\nb\x1b[2J\x7f", 8)), "a\\x0ab\\x1b[2J\\x7f");
    const std::string cut = app::Printable(std::string(100000, 'x'));
    // 80 characters are kept and three dots added.
    EXPECT_EQ(cut.size(), 83u);
    EXPECT_TRUE(cut.ends_with("xxx...")) << cut;

    // An unknown scene's name comes back as one short line on the error stream.
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "blockwreck-scene-name-test";
    std::string name(100000, 'y');
    // Echoed raw, this newline would break the message in two. The expected text has it as \x0a
    // right after the first three letters, and the count of newlines below allows just the one
    // that ends the line.
    name[3] = '\n';
    const CommandLine commandLine =
        CommandLine::Parse({"--headless", "--frames", "0", "--data-dir", dir.string(), "--scene", name});
    // Parsing accepts the name without knowing the scenes; the refusal comes from RunGame, as exit
    // code 2.
    ASSERT_TRUE(commandLine.error.empty()) << commandLine.error;
    std::ostringstream out, err;
    EXPECT_EQ(app::RunGame(commandLine, out, err), 2);
    const std::string printed = err.str();
    EXPECT_EQ(printed.rfind("blockwreck: no scene named 'yyy\\x0ayyy", 0), 0u) << printed.substr(0, 200);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
    EXPECT_LT(printed.size(), 200u);
    std::filesystem::remove_all(dir);
}

// Whatever value an option is refused for comes back as one short printable line.
TEST(CommandLine, EveryRefusalIsOneShortPrintableLine) {
    // Escape characters with a newline at every seventh place, starting with the first, so a value
    // cut short anywhere still contains bytes that must be escaped.
    std::string hostile(100000, '\x1b');
    for (size_t i = 0; i < hostile.size(); i += 7) hostile[i] = '\n';
    const std::vector<std::vector<std::string>> cases = {
        {"--window", hostile},
        {"--window", "192\x0f", "1080"},
        {"--autoplay", "--pause-at", hostile},
        {"--set", "Coin" + hostile + "=" + hostile},
        {"--set", hostile},
        {"--matches", hostile},
        {"--monkey", hostile},
        {"--frames", hostile},
        {"--seed", hostile},
        {"--stage", hostile},
        {"--stage", "busiest", "--seconds", hostile},
        {"--stage", "busiest", "--quality", hostile},
        {"--stage", "busiest", "--split", hostile},
        {"lab", "--careers", hostile},
        {"prefs", "set", hostile, hostile},
        {hostile},
    };
    for (const auto& args : cases) {
        const CommandLine commandLine = CommandLine::Parse(args);
        const std::string& error = commandLine.error;
        ASSERT_FALSE(error.empty()) << args[0];
        // Leaves room for two echoed values in one message: cut to 83 characters each they take
        // 166, and the rest is for the wording.
        EXPECT_LT(error.size(), 300u) << args[0];
        // Bytes above 0x7f are negative where char is signed, and the first comparison keeps them
        // from counting as control characters. A newline is below 0x20, so the error may not hold
        // one even at its end.
        EXPECT_TRUE(std::none_of(error.begin(), error.end(), [](char c) { return c >= 0 && c < 0x20; })) << error;
    }
    // The limit applies to the escaped text: 100 newlines would grow to 400 characters, of which
    // 80 remain before the dots.
    EXPECT_EQ(app::Printable(std::string(100, '\n')).size(), 80u + 3u);
}

TEST(CommandLine, PathsThatCannotServeAreRefused) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "blockwreck-paths-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "a-file").string();
    // An existing path that is not a folder, used below both as a data folder and as the parent of
    // a screenshot.
    std::ofstream(file) << "x";
    struct Case {
        std::vector<std::string> args;
        bool refused;
    };
    // A data folder may be new, but a screenshot's folder must exist already. A bare "shot.png"
    // names no folder at all and is accepted.
    const Case cases[] = {
        {{"--data-dir", file}, true},
        {{"--data-dir", dir.string()}, false},
        {{"--data-dir", (dir / "new").string()}, false},
        {{"--screenshot", (dir / "missing" / "shot.png").string()}, true},
        {{"--screenshot", file + "/shot.png"}, true},
        {{"--screenshot", (dir / "shot.png").string()}, false},
        {{"--screenshot", "shot.png"}, false},
    };
    for (const Case& c : cases) {
        const CommandLine commandLine = CommandLine::Parse(c.args);
        // Parsing does not look at the disk, so even the unusable paths get through it and are
        // left for CheckPaths to refuse.
        ASSERT_TRUE(commandLine.error.empty()) << commandLine.error;
        EXPECT_EQ(!app::CheckPaths(commandLine).empty(), c.refused) << c.args[0] << " " << c.args[1];
    }
    std::filesystem::remove_all(dir);
}
