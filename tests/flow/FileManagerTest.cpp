/*
 * Checks the life of file.data in the data folder: created empty when absent, left alone when
 * present, emptied by Save and removed by Delete. The fixture points the services at a fresh
 * temporary folder before Start, so a test can place a file there first, and the results are read
 * straight from disk.
 */
#include "flow/FileManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "flow/FlowWorld.h"
#include "platform/core/Log.h"
#include "platform/services/DataFiles.h"

namespace {

namespace fs = std::filesystem;
using game::FileManager;

class FileManagerTest : public ::testing::Test {
protected:
    FileManager* manager = nullptr;
    flow_test::FlowWorld world{[this](engine::Scene& s) { manager = s.CreateEntity("GameManager")->Add<FileManager>(); }};
    // Initialised by a call on world, so it has to be declared after it.
    fs::path folder = world.UseTempDataFolder();
    fs::path SaveFile() const { return folder / "file.data"; }
};

TEST_F(FileManagerTest, TheFirstStartCreatesAnEmptySaveFileInTheDataFolder) {
    ASSERT_FALSE(fs::exists(SaveFile()));
    engine::LogCapture log;
    world.Start();
    world.Step();
    ASSERT_TRUE(fs::is_regular_file(SaveFile()));
    EXPECT_EQ(fs::file_size(SaveFile()), 0u);
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0);
}

TEST_F(FileManagerTest, LaterStartsOpenAndCloseTheFileWithoutChangingIt) {
    { std::ofstream(SaveFile()) << "kept"; }
    world.Start();
    world.Step(3);
    std::ifstream in(SaveFile());
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(contents, "kept");
}

TEST_F(FileManagerTest, SaveReplacesLoadKeepsAndDeleteRemoves) {
    world.Start();
    { std::ofstream(SaveFile()) << "old"; }
    manager->Load();
    // Load must leave the three bytes of "old" in place.
    EXPECT_EQ(fs::file_size(SaveFile()), 3u);
    manager->Save();
    EXPECT_EQ(fs::file_size(SaveFile()), 0u);
    manager->Delete();
    EXPECT_FALSE(fs::exists(SaveFile()));
}

TEST_F(FileManagerTest, WithoutAUsableDataFolderTheErrorIsLoggedAndTheGameGoesOn) {
    // Takes away the folder that the fixture had set up, so the manager finds none when the scene
    // starts.
    engine::DataFiles::SetCurrent(nullptr);
    engine::LogCapture log;
    world.Start();
    world.Step(2);
    EXPECT_GE(log.CountAtLeast(engine::LogLevel::Error), 1);
    EXPECT_FALSE(fs::exists(SaveFile()));
}

}  // namespace
