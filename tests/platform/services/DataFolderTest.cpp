/*
 * Tests where the game's data folder is placed, which file names it accepts, and how the static
 * DataFiles facade passes calls on to it. Paths are resolved under temporarily changed environment
 * variables, while file operations run in a temporary folder and are checked against the real file
 * system. Log captures count errors, since a failure has to be reported as well as returned. The
 * facade's current folder is shared state, so those tests end by clearing it.
 */
#include "platform/services/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/DataFiles.h"
#include "platform/services/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test, restoring the old value after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string, because changing the environment can invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value means the variable is removed for the test.
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    // The optional tells a variable that was unset from one set to an empty string, so each goes
    // back to what it was.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Kept as a pointer, so the name must outlive this object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolderTest, ResolvesOverrideThenXdgThenHome) {
    // Locals are destroyed in reverse order, so several overrides of one variable unwind
    // correctly: noXdg puts back /xdg/data, then xdg puts back the value from before the test.
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
    ScopedEnv home("HOME", "/home/player");
    // An explicit path is taken as it stands, with no blockwreck added.
    EXPECT_EQ(DataFolder::Resolve("/explicit/dir/"), fs::path("/explicit/dir/"));
    EXPECT_EQ(DataFolder::Resolve(), fs::path("/xdg/data/blockwreck"));
    {
        // A relative XDG_DATA_HOME counts as unset, and HOME decides.
        ScopedEnv relative("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(DataFolder::Resolve(), fs::path("/home/player/.local/share/blockwreck"));
    }
    ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DataFolder::Resolve(), fs::path("/home/player/.local/share/blockwreck"));
    ScopedEnv noHome("HOME", nullptr);
    EXPECT_TRUE(DataFolder::Resolve().empty());
}

TEST(DataFolderTest, CreatesTheFolderAndManagesTheSaveFile) {
    test::TempFolder temp;
    // Two levels are missing here, and the constructor has to make both.
    DataFolder folder(temp / "nested" / "blockwreck");
    ASSERT_TRUE(folder.Usable());
    EXPECT_TRUE(fs::is_directory(folder.Path()));

    EXPECT_FALSE(folder.Exists("file.data"));
    // Opening does not create the file: it is still missing until Create.
    EXPECT_FALSE(folder.Open("file.data").IsOpen());
    EXPECT_TRUE(folder.Create("file.data"));
    EXPECT_TRUE(folder.Exists("file.data"));
    EXPECT_EQ(fs::file_size(folder.Path() / "file.data"), 0u);
    {
        DataFile file = folder.Open("file.data");
        EXPECT_TRUE(file.IsOpen());
        file.Close();
        EXPECT_FALSE(file.IsOpen());
    }
    // The temporary stream closes at the end of the statement, so the three bytes are in the file
    // before Create empties it.
    std::ofstream(folder.Path() / "file.data") << "old";
    EXPECT_TRUE(folder.Create("file.data"));
    EXPECT_EQ(fs::file_size(folder.Path() / "file.data"), 0u);
    EXPECT_TRUE(folder.Delete("file.data"));
    EXPECT_FALSE(folder.Exists("file.data"));
}

TEST(DataFolderTest, RefusesNamesOutsideTheFolder) {
    test::TempFolder temp;
    DataFolder folder(temp / "blockwreck");
    std::ofstream(temp / "outside").close();
    // A step up, a step up hidden behind a subfolder, an absolute path elsewhere, and two names
    // that stand for no file inside the folder.
    for (const char* name : {"../outside", "a/../../outside", "/etc/passwd", "", "."}) {
        LogCapture log;
        EXPECT_FALSE(folder.Locate(name).has_value()) << name;
        EXPECT_FALSE(folder.Exists(name)) << name;
        EXPECT_FALSE(folder.Delete(name)) << name;
        // One error for each of the three calls above; the capture is new for every name.
        EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 3) << name;
    }
    EXPECT_TRUE(fs::exists(temp / "outside"));
    // Absolute paths are accepted when they lie inside the folder, and so are steps up that stay
    // within it, even through a subfolder that does not exist.
    EXPECT_EQ(folder.Locate((folder.Path() / "inside.txt").string()), folder.Path() / "inside.txt");
    EXPECT_EQ(folder.Locate("sub/../inside.txt"), folder.Path() / "inside.txt");
}

TEST(DataFolderTest, UnusableFolderLogsOnceAndEveryOperationFails) {
    test::TempFolder temp;
    // A plain file where a parent directory is needed makes creating the folder fail for every
    // user.
    std::ofstream(temp / "file").close();
    LogCapture log;
    DataFolder folder(temp / "file" / "blockwreck");
    EXPECT_FALSE(folder.Usable());
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1);
    EXPECT_FALSE(folder.Create("file.data"));
    EXPECT_FALSE(folder.Open("file.data").IsOpen());
}

TEST(DataFilesTest, ForwardsToTheCurrentFolderAndFailsWithoutOne) {
    test::TempFolder temp;
    DataFolder folder(temp.Path());
    LogCapture log;
    DataFiles::SetCurrent(nullptr);
    EXPECT_FALSE(DataFiles::Create("file.data"));
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1);

    DataFiles::SetCurrent(&folder);
    EXPECT_TRUE(DataFiles::Create("file.data"));
    EXPECT_TRUE(DataFiles::Exists("file.data"));
    EXPECT_TRUE(DataFiles::Open("file.data").IsOpen());
    EXPECT_TRUE(DataFiles::Delete("file.data"));
    DataFiles::SetCurrent(nullptr);
}

// Services kept in memory have no files, and saying so is no error.
TEST(DataFilesTest, InMemoryThereAreNoFilesAndNothingIsLogged) {
    LogCapture log;
    DataFiles::SetInMemory();
    // Create and Delete report success although nothing is stored, while Exists and Open tell that
    // there is no file.
    EXPECT_TRUE(DataFiles::Create("file.data"));
    EXPECT_FALSE(DataFiles::Exists("file.data"));
    EXPECT_FALSE(DataFiles::Open("file.data").IsOpen());
    EXPECT_TRUE(DataFiles::Delete("file.data"));
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0);
    // Clearing the folder also ends the in-memory mode, so the next call fails and logs again.
    DataFiles::SetCurrent(nullptr);
    EXPECT_FALSE(DataFiles::Create("file.data")) << "a folder missing by mistake still fails";
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine
