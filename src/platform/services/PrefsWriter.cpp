#include "platform/services/PrefsWriter.h"

#include <algorithm>

#include "platform/core/Threads.h"
#include "platform/services/BrowserStorage.h"
#include "platform/services/PrefsDatabase.h"

namespace engine {
namespace {

// Checkpoint once the WAL holds this many pages (about 4 MB): often enough to keep the
// WAL and reads small, rarely enough to cost nothing; it runs on this thread, off the frame.
// In the browser it runs in the frame, the files live in memory (a growing file is copied
// as it grows) and each change is copied to the browser's storage: a small WAL keeps all
// three short.
constexpr int kCheckpointPages = kHaveThreads ? 1000 : 64;

// Keeps the newest change of each key; only the final state of a key matters to the file.
void KeepNewestPerKey(std::vector<PrefsChange>& changes) {
    std::stable_sort(changes.begin(), changes.end(),
                     [](const PrefsChange& a, const PrefsChange& b) { return a.key < b.key; });
    auto newest = changes.begin();
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        auto next = std::next(it);
        if (next == changes.end() || next->key != it->key) *newest++ = *it;
    }
    changes.erase(newest, changes.end());
}

}  // namespace

PrefsWriter::PrefsWriter(std::unique_ptr<PrefsDatabase> database, std::filesystem::path backupFile)
    : database_(std::move(database)), backupFile_(std::move(backupFile)) {
    if constexpr (kHaveThreads) thread_ = std::thread([this] { Run(); });
}

PrefsWriter::~PrefsWriter() {
    std::unique_lock lock(mutex_);
    stop_ = true;
    if constexpr (!kHaveThreads) {
        ServeOnce(lock);
        return;
    }
    lock.unlock();
    wake_.notify_one();
    thread_.join();
}

uint64_t PrefsWriter::Submit(std::span<const PrefsChange> changes, std::span<PrefsQueueSlot* const> slots,
                             bool durable) {
    std::unique_lock lock(mutex_);
    if (changes.empty() && !durable) return submitted_;
    durablePending_ = durablePending_ || durable;
    for (size_t i = 0; i < changes.size(); ++i) {
        PrefsQueueSlot& slot = *slots[i];
        if (slot.queue == queueGeneration_) {
            pending_[slot.index] = changes[i];
        } else {
            slot = {queueGeneration_, static_cast<uint32_t>(pending_.size())};
            pending_.push_back(changes[i]);
        }
    }
    uint64_t batch = ++submitted_;
    if constexpr (!kHaveThreads) {
        ServeOnce(lock);
        return batch;
    }
    lock.unlock();
    wake_.notify_one();
    return batch;
}

bool PrefsWriter::Sync() { return RunJob(Job::Sync); }

bool PrefsWriter::Backup() { return RunJob(Job::Backup); }

bool PrefsWriter::RunJob(Job job) {
    std::unique_lock lock(mutex_);
    job_ = job;
    if constexpr (!kHaveThreads) {
        ServeOnce(lock);
        return jobResult_;
    }
    wake_.notify_one();
    jobDone_.wait(lock, [this] { return job_ == Job::None; });
    return jobResult_;
}

void PrefsWriter::TakeMessages(std::vector<LogEntry>& out) {
    if (!hasMessages_.load(std::memory_order_acquire)) return;
    std::lock_guard lock(mutex_);
    std::move(messages_.begin(), messages_.end(), std::back_inserter(out));
    messages_.clear();
    hasMessages_.store(false, std::memory_order_release);
}

void PrefsWriter::Report(LogLevel level, std::string message) {
    std::lock_guard lock(mutex_);
    messages_.push_back({level, std::move(message)});
    hasMessages_.store(true, std::memory_order_release);
}

void PrefsWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || job_ != Job::None || !pending_.empty() || durablePending_; });
        if (ServeOnce(lock)) return;
    }
}

bool PrefsWriter::ServeOnce(std::unique_lock<std::mutex>& lock) {
    // The swap hands the queue to this thread; the new generation tells Submit that
    // the slots it remembers now belong to the taken queue.
    working_.swap(pending_);
    ++queueGeneration_;
    uint64_t batch = submitted_;
    bool durable = durablePending_;
    durablePending_ = false;
    Job job = job_;
    bool stopping = stop_;
    lock.unlock();

    bool ok = CommitQueued(batch, durable);
    working_.clear();
    std::string problem;
    if (job == Job::Sync || stopping) {
        if (!database_->Checkpoint(true, problem)) {
            Report(LogLevel::Warning, "Preferences store: checkpoint failed (" + problem + ")");
            ok = false;
        }
    } else if (job == Job::Backup) {
        if (ok && !database_->BackupTo(backupFile_, problem)) {
            Report(LogLevel::Warning, "Preferences store: backup failed (" + problem + ")");
            ok = false;
        }
    } else if (database_->WalPages() >= kCheckpointPages) {
        database_->Checkpoint(false, problem);
    }

    lock.lock();
    if (job != Job::None) {
        job_ = Job::None;
        jobResult_ = ok;
        jobDone_.notify_all();
    }
    if (ok) BrowserStorage::Changed();
    return stopping;
}

bool PrefsWriter::CommitQueued(uint64_t batch, bool durable) {
    durable = durable || unflushedDurable_;
    std::string problem;
    if (working_.empty() && unflushed_.empty()) {
        // Nothing new to write, but earlier commits may not be on the disk yet: a
        // checkpoint syncs the WAL first.
        if (durable && !database_->Checkpoint(false, problem)) {
            Report(LogLevel::Warning, "Preferences store: sync failed (" + problem + ")");
            return false;
        }
        committed_.store(batch, std::memory_order_release);
        return true;
    }
    if (!unflushed_.empty()) unflushed_.insert(unflushed_.end(), working_.begin(), working_.end());
    const std::vector<PrefsChange>& changes = unflushed_.empty() ? working_ : unflushed_;

    if (database_->Commit(changes, durable, problem)) {
        committed_.store(batch, std::memory_order_release);
        unflushed_.clear();
        unflushedDurable_ = false;
        if (failing_) Report(LogLevel::Info, "Preferences store: saving works again; all changes are saved");
        failing_ = false;
        return true;
    }
    if (unflushed_.empty()) unflushed_ = working_;
    unflushedDurable_ = durable;
    KeepNewestPerKey(unflushed_);
    if (!failing_) {
        Report(LogLevel::Error, "Preferences store: cannot save (" + problem + "); " +
                                    std::to_string(unflushed_.size()) +
                                    " changed keys are kept in memory and retried with the next commit");
    }
    failing_ = true;
    return false;
}

}  // namespace engine
