#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Threads.h"

namespace app {

// Appends one journal file from a thread of its own, so no frame waits on the disk: the
// frame hands its bytes over (a copy into a buffer kept reserved) and the thread writes
// and syncs what has come at least once a second (sooner when much has come), or at once
// when asked. Finish writes the
// rest, closes the file and renames it. A file that cannot be written is reported once
// through problem(); the game plays on unjournaled. Main thread calls only.
// Where there are no threads (the web build) it writes on the calling thread instead: each
// frame's few bytes at once into the data folder, which lives in memory there, and at most
// once a second (or at once when asked) it tells the page to copy the folder to the
// browser's storage; the page also copies it when it is hidden.
class JournalWriter {
public:
    static constexpr std::chrono::milliseconds kFlushEvery{1000};
    // Bytes the frame side keeps room for between two writes (a second of frames is ~2 KB).
    static constexpr size_t kReserved = 64 * 1024;
    static constexpr size_t kMaxPending = 8u << 20;
    // Written sooner once this much has come (a headless run plays minutes a second).
    static constexpr size_t kEagerBytes = 16 * 1024;

    // Starts the file at `path` with `keepBytes` of it kept (0: a new file) and the thread
    // (with `threaded` false, none: see above).
    JournalWriter(std::filesystem::path path, uint64_t keepBytes, bool threaded = engine::kHaveThreads);
    // Writes what is queued and stops; a journal not finished stays as it is on disk.
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    void Append(const std::vector<uint8_t>& bytes);
    // Writes and syncs now rather than within the second (the app is leaving the screen).
    void FlushSoon();
    // Writes and syncs what has come, renames the file to `path` and goes on appending there
    // (the match it holds is over: no longer one to resume, still one to replay).
    void MoveTo(std::filesystem::path path);
    // After the last Append: writes the rest, closes the file, renames it to `finalPath`
    // and then runs `then` on the writer's thread (tidying the folder).
    void Finish(std::filesystem::path finalPath, std::function<void()> then = {});
    // Blocks until everything appended so far is written (tests and shutdown).
    void Flush();

    // Empty while all is well; otherwise what went wrong, in one phrase.
    std::string problem() const;

private:
    void Run();
    // The file opened and cut to the kept bytes; what went wrong, or empty.
    std::string Open();
    bool Write(const std::vector<uint8_t>& bytes);
    // Renames the open file to `to`; `problem` says what went wrong.
    void Move(std::filesystem::path to, std::string& problem);
    // Closes the file and renames it to `finalPath` (empty: stays), unless `problem` says
    // the file is broken already; then runs `then`.
    void Close(const std::filesystem::path& finalPath, const std::function<void()>& then, std::string& problem);
    void Fail(const std::string& problem);
    // Without a thread: tells the page that bytes wait to be copied, at most once a second
    // unless `now`.
    void TellPage(bool now);

    std::filesystem::path path_;
    uint64_t keepBytes_;
    bool threaded_;
    int descriptor_ = -1;
    // Without a thread: when the page was last told of new bytes, and whether some wait.
    std::chrono::steady_clock::time_point told_{};
    bool untold_ = false;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::vector<uint8_t> pending_;  // guarded by mutex_
    bool urgent_ = false;           // guarded by mutex_
    bool writing_ = false;          // guarded by mutex_
    bool stop_ = false;             // guarded by mutex_
    std::filesystem::path moveTo_;     // guarded by mutex_; set by MoveTo
    std::filesystem::path finalPath_;  // guarded by mutex_; set by Finish
    std::function<void()> then_;       // guarded by mutex_; set by Finish
    std::string problem_;           // guarded by mutex_
    std::atomic<bool> failed_{false};
    std::thread thread_;
};

}  // namespace app
