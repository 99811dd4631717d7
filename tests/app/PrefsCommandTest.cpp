/*
 * Runs the prefs command in-process on a temporary data folder and checks its exit code, its
 * output and its error text. The main concern is a store that cannot be saved: reading still
 * prints the stored value but exits with 1, and a failed set leaves the old value in place. That
 * state is produced twice, once by a failing file system layer and once by a real read-only mount
 * in a child process.
 */
#include "app/PrefsCommand.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "platform/services/FailingDiskVfs.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/TempFolder.h"

namespace {

using app::CommandLine;
namespace fs = std::filesystem;

struct Result {
    int exitCode;
    std::string out;
    std::string err;
};

// Appends the data folder and parses as the program would. A parse error comes back as exit code 2
// with its message in err, and the command is not run.
Result RunPrefs(std::vector<std::string> args, const fs::path& dir) {
    args.insert(args.end(), {"--data-dir", dir.string()});
    CommandLine commandLine = CommandLine::Parse(args);
    if (!commandLine.error.empty()) return {2, "", commandLine.error};
    std::ostringstream out, err;
    int exitCode = app::RunPrefsCommand(commandLine, out, err);
    return {exitCode, out.str(), err.str()};
}

int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(PrefsCommandTest, AnEmptyKeyIsRefused) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"prefs", "set", "", "3"}, std::vector<std::string>{"prefs", "get", ""}}) {
        // args[1] is the subcommand, so the message expected for the first case is "prefs set
        // needs a key name, got ''".
        EXPECT_EQ(CommandLine::Parse(args).error, "prefs " + args[1] + " needs a key name, got ''");
    }
}

TEST(PrefsCommandTest, AStoreThatCannotBeWrittenIsListedAndFails) {
    engine::test::TempFolder temp;
    ASSERT_EQ(RunPrefs({"prefs", "set", "Coin", "7"}, temp.Path()).exitCode, 0);
    // Set up only after the first value is saved, so there is a 7 to read back once writing fails.
    engine::test::FailingDiskVfs disk;
    disk.ReadOnly(true);

    Result list = RunPrefs({"prefs", "list"}, temp.Path());
    EXPECT_EQ(list.exitCode, 1);
    EXPECT_EQ(list.out, "Coin=7\n");
    EXPECT_EQ(LineCount(list.err), 1) << list.err;
    EXPECT_NE(list.err.find("not written"), std::string::npos) << list.err;

    Result get = RunPrefs({"prefs", "get", "Coin"}, temp.Path());
    EXPECT_EQ(get.exitCode, 1);
    EXPECT_EQ(get.out, "7\n");

    Result set = RunPrefs({"prefs", "set", "Coin", "8"}, temp.Path());
    EXPECT_EQ(set.exitCode, 1);
    EXPECT_NE(set.err.find("blockwreck: could not save 'Coin'"), std::string::npos) << set.err;
    // Writable again, the store must still hold 7: the refused 8 left no trace.
    disk.ReadOnly(false);
    EXPECT_EQ(RunPrefs({"prefs", "get", "Coin"}, temp.Path()).out, "7\n");
}

TEST(PrefsCommandTest, ListSaysWhenItMovedADamagedStoreAside) {
    engine::test::TempFolder temp;
    // 8192 bytes of 'x' lack the header of an SQLite file, so the store cannot be opened as a
    // database.
    std::ofstream(temp / engine::PrefsStore::kFileName) << std::string(8192, 'x');
    Result list = RunPrefs({"prefs", "list"}, temp.Path());
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.out, "");
    EXPECT_EQ(LineCount(list.err), 1) << list.err;
    EXPECT_NE(list.err.find("moved it aside"), std::string::npos) << list.err;
}

// A real read-only folder, bound read-only in a mount namespace of a child process (root
// ignores permission bits). Exit codes: 0 passed, 1 a check failed, 77 no namespace here.
TEST(PrefsCommandTest, AReadOnlyFolderIsListedAndFails) {
    engine::test::TempFolder temp;
    ASSERT_EQ(RunPrefs({"prefs", "set", "Level", "3"}, temp.Path()).exitCode, 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const char* dir = temp.Path().c_str();
        // The order matters. Private propagation comes first, so the later mounts stay inside this
        // namespace; binding the folder onto itself makes it a mount of its own, which the last
        // call can then turn read-only without touching the rest of the file system.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(dir, dir, nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, dir, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            std::_Exit(77);
        }
        Result list = RunPrefs({"prefs", "list"}, temp.Path());
        Result set = RunPrefs({"prefs", "set", "Level", "4"}, temp.Path());
        // A failed EXPECT in the child would not be counted by the parent, so the checks are
        // folded into one exit code.
        bool passed = list.exitCode == 1 && list.out == "Level=3\n" && LineCount(list.err) == 1 &&
                      list.err.find("nothing is saved") != std::string::npos && set.exitCode == 1;
        // _Exit runs no destructors, so temp is left to the parent, which still reads the folder
        // below.
        std::_Exit(passed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace for a read-only bind here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The parent never left its own namespace, so it sees the folder without the read-only mount.
    EXPECT_EQ(RunPrefs({"prefs", "get", "Level"}, temp.Path()).out, "3\n");
}

}  // namespace
