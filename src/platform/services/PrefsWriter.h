#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/PrefsChange.h"

namespace engine {

class PrefsDatabase;

// The preferences store's persistence thread (in the web build, which has no threads, the
// same work runs inside Submit and the blocking calls). The main thread queues each frame's
// changed keys (Submit never touches SQLite: it copies into a pending queue under a
// mutex); the thread commits everything queued in one transaction and checkpoints the
// WAL itself when it grows. Commits are synced to the disk only when a batch asks for it. A failed commit keeps its changes and retries them with the
// next one. The thread never logs: messages wait until the main thread collects them.
class PrefsWriter {
public:
    // `backupFile` is where Backup() writes. Starts the thread.
    PrefsWriter(std::unique_ptr<PrefsDatabase> database, std::filesystem::path backupFile);
    // Commits and checkpoints what is left, then stops the thread.
    ~PrefsWriter();
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    // Main thread. Queues the changes, each with its key's queue slot (see PrefsQueueSlot);
    // returns the number of this batch (batches are numbered from 1). A `durable` batch is
    // committed with a sync, which makes it and everything before it survive a power cut.
    uint64_t Submit(std::span<const PrefsChange> changes, std::span<PrefsQueueSlot* const> slots, bool durable);
    // Main thread, blocking: commits all queued changes and truncates the WAL.
    bool Sync();
    // Main thread, blocking: commits, then writes the backup file.
    bool Backup();
    // The newest batch whose transaction has completed.
    uint64_t LastCommittedBatch() const { return committed_.load(std::memory_order_acquire); }
    // Main thread: hands over what the thread wanted to log.
    void TakeMessages(std::vector<LogEntry>& out);

private:
    enum class Job { None, Sync, Backup };

    void Run();
    // One round of work, entered and left with `lock` held: commits what is queued and
    // does the asked job. True when stopping. Runs on the caller's thread without threads.
    bool ServeOnce(std::unique_lock<std::mutex>& lock);
    bool CommitQueued(uint64_t batch, bool durable);
    bool RunJob(Job job);
    void Report(LogLevel level, std::string message);

    std::unique_ptr<PrefsDatabase> database_;
    std::filesystem::path backupFile_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable jobDone_;
    std::vector<PrefsChange> pending_;  // guarded by mutex_
    uint64_t queueGeneration_ = 1;      // guarded by mutex_
    uint64_t submitted_ = 0;            // guarded by mutex_
    bool durablePending_ = false;       // guarded by mutex_
    Job job_ = Job::None;               // guarded by mutex_
    bool jobResult_ = false;            // guarded by mutex_
    bool stop_ = false;                 // guarded by mutex_
    std::vector<LogEntry> messages_;    // guarded by mutex_
    std::atomic<bool> hasMessages_{false};
    std::atomic<uint64_t> committed_{0};

    // Thread only.
    std::vector<PrefsChange> working_;
    std::vector<PrefsChange> unflushed_;
    bool unflushedDurable_ = false;  // a failed durable commit: its retry syncs too
    bool failing_ = false;

    std::thread thread_;
};

}  // namespace engine
