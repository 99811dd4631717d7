/*
 * Kills a process in the middle of writing preferences and checks what is left on disk. Each round
 * forks a child that writes numbered frames and reports through a pipe the newest one committed;
 * the parent kills it after a random number of reports, drains the pipe, then reads the database
 * with plain SQLite calls. The rounds share one folder, and each child resumes after the last
 * frame found in the file, so the checks always cover the history from frame 0.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "platform/services/DataFolder.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kHotKeys = 20;  // keys every frame rewrites, as the game's scripts do
constexpr int kIterations = 25;

// The child: frame f writes "k<f>" = f, "last" = f and every hot key = f, like a scene
// load syncs every 16 frames and backs up every 32, and after each frame reports the
// newest frame whose commit has completed. Runs until killed; never returns.
[[noreturn]] void RunWriter(const fs::path& dir, int firstFrame, int reportFd) {
    DataFolder folder(dir);
    PrefsStore store(folder);
    for (int frame = firstFrame; frame < firstFrame + 1'000'000; ++frame) {
        store.SetInt("k" + std::to_string(frame), frame);
        store.SetInt("last", frame);
        for (int hot = 0; hot < kHotKeys; ++hot) store.SetInt("hot" + std::to_string(hot), frame);
        store.EndFrame();
        // The remainders count absolute frame numbers, not frames of this child: frame 15 syncs,
        // frame 31 syncs and then backs up, wherever the child started.
        if (frame % 16 == 15) store.Sync();
        if (frame % 32 == 31) store.Backup();
        // Every frame hands exactly one batch, so batch n is frame firstFrame + n - 1.
        int committed = firstFrame + static_cast<int>(store.LastCommittedBatch()) - 1;
        if (write(reportFd, &committed, sizeof committed) != sizeof committed) break;
    }
    // Leaves without running destructors or the exit handlers fork copied from the test runner;
    // the parent sees a normal exit and fails the round.
    _exit(1);
}

// Returns the first column of the first row, or SQLite's error text, so a file too broken to query
// also differs from "ok". The text is copied before finalize frees it.
std::string Check(sqlite3* db, const char* pragma) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr);
    std::string result = sqlite3_step(statement) == SQLITE_ROW
                             ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                             : sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    return result;
}

std::map<std::string, int> ReadAll(const fs::path& file, std::string& integrity) {
    std::map<std::string, int> values;
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    integrity = Check(db, "PRAGMA integrity_check");
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW) {
        values[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] = sqlite3_column_int(select, 1);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return values;
}

TEST(PrefsCrashTest, KilledWriterNeverLosesCommittedFramesOrCorruptsTheFile) {
    test::TempFolder temp;
    std::mt19937 random(20261223);
    int lastInFile = -1;
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            RunWriter(temp.Path(), lastInFile + 1, pipeFds[1]);
        }
        // While the parent held this end open, read would never see end of file after the child's
        // death, and the loop below would hang.
        close(pipeFds[1]);

        // Kill after a random number of frames, then read what the child still reported.
        int framesBeforeKill = std::uniform_int_distribution<int>(1, 60)(random);
        int reportedCommitted = lastInFile;
        int report = 0;
        // The loop goes on after the kill until end of file, because reports still in the pipe
        // also promise a commit.
        for (int frames = 0; read(pipeFds[0], &report, sizeof report) == sizeof report;) {
            reportedCommitted = std::max(reportedCommitted, report);
            if (++frames == framesBeforeKill) kill(child, SIGKILL);
        }
        close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer died on its own";

        std::string integrity;
        std::map<std::string, int> values = ReadAll(temp / PrefsStore::kFileName, integrity);
        ASSERT_EQ(integrity, "ok") << "iteration " << iteration;
        int last = values.contains("last") ? values["last"] : -1;
        // The file may be ahead of the reports, since a commit can finish just before the kill;
        // only being behind is a loss.
        ASSERT_GE(last, reportedCommitted) << "a commit reported complete was lost";
        for (int frame = 0; frame <= last; ++frame) {
            ASSERT_EQ(values["k" + std::to_string(frame)], frame) << "iteration " << iteration;
        }
        // A frame writes its own "k" key before "last", so a key one past "last" would be half a
        // frame.
        ASSERT_FALSE(values.contains("k" + std::to_string(last + 1))) << "a frame was committed in parts";
        for (int hot = 0; hot < kHotKeys && last >= 0; ++hot) ASSERT_EQ(values["hot" + std::to_string(hot)], last);

        if (fs::exists(temp / PrefsStore::kBackupFileName)) {
            ReadAll(temp / PrefsStore::kBackupFileName, integrity);
            ASSERT_EQ(integrity, "ok") << "backup, iteration " << iteration;
        }
        lastInFile = last;
    }
    EXPECT_GT(lastInFile, kIterations);
}

}  // namespace
}  // namespace engine
