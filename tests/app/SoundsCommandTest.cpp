/*
 * Runs the sounds command in-process and checks the WAV files it writes, along with its answer to
 * an output path it cannot use. Each test works under a temporary folder named after the process
 * id, and that folder is removed when the test ends, even if an ASSERT returns early.
 */
#include "app/SoundsCommand.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "flow/GameSound.h"

namespace {

namespace fs = std::filesystem;

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("blockwreck-sounds-" + std::to_string(::getpid()));
    ~TempDir() { fs::remove_all(path); }
};

int RunSounds(const std::string& out, std::string& stdoutText, std::string& stderrText) {
    app::CommandLine cl = app::CommandLine::Parse({"sounds", "--out", out});
    std::ostringstream o, e;
    const int code = app::RunSoundsCommand(cl, o, e);
    stdoutText = o.str();
    stderrText = e.str();
    return code;
}

TEST(SoundsCommandTest, WritesEverySoundAsAWavNamedAfterItsEvent) {
    TempDir dir;
    std::string out, err;
    ASSERT_EQ(RunSounds((dir.path / "new").string(), out, err), 0) << err;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir.path / "new")) {
        ++files;
        std::ifstream wav(entry.path(), std::ios::binary);
        // Four characters with no terminator, hence the explicit length when the string is built.
        char riff[4];
        wav.read(riff, 4);
        EXPECT_EQ(std::string(riff, 4), "RIFF") << entry.path();
        EXPECT_GT(fs::file_size(entry.path()), 1000u) << entry.path();
    }
    // One file for each game sound and nothing else in the folder.
    EXPECT_EQ(files, game::kGameSoundCount);
    EXPECT_TRUE(fs::exists(dir.path / "new" / "block_knock_1.wav"));
    EXPECT_TRUE(fs::exists(dir.path / "new" / "music_arena.wav"));
}

TEST(SoundsCommandTest, AFolderThatCannotBeWrittenIsOneErrorLineAndExitCodeTwo) {
    TempDir dir;
    fs::create_directories(dir.path);
    // A regular file stands where the folder should go, so neither it nor a path below it can
    // become a directory.
    std::ofstream(dir.path / "file") << "x";
    std::string out, err;
    EXPECT_EQ(RunSounds((dir.path / "file").string(), out, err), 2);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_EQ(RunSounds((dir.path / "file" / "below").string(), out, err), 2);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_TRUE(app::CommandLine::Parse({"sounds"}).error.size() > 0);
}

}  // namespace
