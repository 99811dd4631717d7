/*
 * Gets journal bytes from the game into a file, through a thread or directly. With a thread, the
 * public calls leave bytes and requests under mutex_, and Run takes them over in passes: write,
 * sync, rename if asked, and on the last pass close. Once started, the thread alone touches path_
 * and descriptor_. Without a thread the same helpers run on the caller, and TellPage limits how
 * often the browser storage hears of it. The first problem is kept, and Append drops what comes
 * after it.
 */
#include "app/journal/JournalWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/services/BrowserStorage.h"
#include "platform/services/DiskSync.h"

namespace app {

JournalWriter::JournalWriter(std::filesystem::path path, uint64_t keepBytes, bool threaded)
    : path_(std::move(path)), keepBytes_(keepBytes), threaded_(threaded) {
    if (!threaded_) {
        if (std::string problem = Open(); !problem.empty()) Fail(problem);
        return;
    }
    pending_.reserve(kReserved);
    // The header goes out at once: a game killed before it reached the disk would leave
    // nothing to put the saved keys back from.
    urgent_ = true;
    thread_ = std::thread([this] { Run(); });
}

JournalWriter::~JournalWriter() {
    if (!threaded_) {
        std::string problem;
        Close({}, {}, problem);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void JournalWriter::Append(const std::vector<uint8_t>& bytes) {
    if (failed_.load(std::memory_order_relaxed)) return;
    if (!threaded_) {
        if (!Write(bytes)) return Fail(std::strerror(errno));
        untold_ = true;
        return TellPage(false);
    }
    std::lock_guard lock(mutex_);
    // A disk that stopped answering must not make the game hold the match in memory forever.
    if (pending_.size() + bytes.size() > kMaxPending) {
        problem_ = "the disk is not keeping up";
        failed_.store(true, std::memory_order_relaxed);
        return;
    }
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    // Wakes the thread only on the append that crosses the mark of 16384 bytes: going from 16000
    // to 16500 notifies, and the next append does not while those bytes still wait.
    if (pending_.size() >= kEagerBytes && pending_.size() - bytes.size() < kEagerBytes) wake_.notify_one();
}

void JournalWriter::FlushSoon() {
    if (!threaded_) return TellPage(true);
    {
        std::lock_guard lock(mutex_);
        urgent_ = true;
    }
    wake_.notify_one();
}

void JournalWriter::MoveTo(std::filesystem::path path) {
    if (!threaded_) {
        std::string problem = this->problem();
        if (!problem.empty()) return;
        Move(path, problem);
        if (!problem.empty()) return Fail(problem);
        untold_ = true;
        return TellPage(true);
    }
    {
        std::lock_guard lock(mutex_);
        moveTo_ = std::move(path);
        urgent_ = true;
    }
    wake_.notify_one();
}

void JournalWriter::Finish(std::filesystem::path finalPath, std::function<void()> then) {
    if (!threaded_) {
        // A file that failed is not renamed to look finished.
        std::string problem = this->problem();
        // After an earlier problem Close still shuts the file and runs `then`, but skips the
        // rename; Fail is called just for a problem Close itself met.
        const bool wasWritten = problem.empty();
        Close(finalPath, then, problem);
        if (wasWritten && !problem.empty()) Fail(problem);
        untold_ = true;
        return TellPage(true);
    }
    {
        std::lock_guard lock(mutex_);
        finalPath_ = std::move(finalPath);
        then_ = std::move(then);
        stop_ = true;
    }
    wake_.notify_one();
}

void JournalWriter::Flush() {
    if (!threaded_) return TellPage(true);
    std::unique_lock lock(mutex_);
    urgent_ = true;
    wake_.notify_one();
    // pending_ is empty as soon as Run swaps it out, before the bytes are written; writing_ covers
    // that gap. A problem also ends the wait, as the bytes may then never be written.
    written_.wait(lock, [this] { return (pending_.empty() && !writing_) || !problem_.empty() || !thread_.joinable(); });
}

std::string JournalWriter::problem() const {
    // The flag spares the frame's check the mutex while all is well. It is set with mutex_ held,
    // after the phrase, so the lock below finds the phrase.
    if (!failed_.load(std::memory_order_relaxed)) return {};
    std::lock_guard lock(mutex_);
    return problem_;
}

void JournalWriter::Fail(const std::string& problem) {
    std::lock_guard lock(mutex_);
    if (problem_.empty()) problem_ = problem;
    failed_.store(true, std::memory_order_relaxed);
}

void JournalWriter::TellPage(bool now) {
    const auto time = std::chrono::steady_clock::now();
    // A call that comes too early leaves untold_ set, so a later one passes the news on: told at 0
    // ms, a call at 400 ms returns and one at 1000 ms tells.
    if (!untold_ || (!now && time - told_ < kFlushEvery)) return;
    told_ = time;
    untold_ = false;
    engine::BrowserStorage::Changed();
}

std::string JournalWriter::Open() {
    descriptor_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (keepBytes_ == 0 ? O_TRUNC : 0), 0644);
    // Cuts off whatever follows the kept bytes, such as a half-written record: a 5000-byte file
    // with keepBytes_ 4800 goes on at 4800.
    if (descriptor_ < 0 || ::ftruncate(descriptor_, static_cast<off_t>(keepBytes_)) != 0 ||
        ::lseek(descriptor_, 0, SEEK_END) < 0)
        return std::strerror(errno);
    return {};
}

// The open file keeps its descriptor across the rename.
void JournalWriter::Move(std::filesystem::path to, std::string& problem) {
    std::error_code ec;
    std::filesystem::rename(path_, to, ec);
    if (ec) {
        problem = ec.message();
        return;
    }
    // Close renames from path_, so it must follow the file to its new name.
    path_ = std::move(to);
    engine::SyncToDisk(path_.parent_path());
}

void JournalWriter::Close(const std::filesystem::path& finalPath, const std::function<void()>& then,
                          std::string& problem) {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
    if (problem.empty() && !finalPath.empty()) {
        std::error_code ec;
        std::filesystem::rename(path_, finalPath, ec);
        if (ec) problem = ec.message();
        else engine::SyncToDisk(finalPath.parent_path());
    }
    if (then) then();
}

bool JournalWriter::Write(const std::vector<uint8_t>& bytes) {
    const uint8_t* at = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(descriptor_, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void JournalWriter::Run() {
    std::string problem = Open();
    std::vector<uint8_t> batch;
    batch.reserve(kReserved);
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait_for(lock, kFlushEvery, [this] { return stop_ || urgent_ || pending_.size() >= kEagerBytes; });
        // batch was cleared but kept its room, so the swap gives the frame side an empty buffer
        // and the two take turns without a new allocation each pass.
        batch.swap(pending_);
        urgent_ = false;
        // Read under the same lock as the swap, so all that was appended before stop_ was set is
        // in this batch or an earlier one.
        const bool last = stop_;
        std::filesystem::path moveTo = std::move(moveTo_);
        moveTo_.clear();
        std::filesystem::path finalPath;
        std::function<void()> then;
        if (last) {
            finalPath = std::move(finalPath_);
            then = std::move(then_);
        }
        writing_ = true;
        lock.unlock();

        if (problem.empty() && !batch.empty()) {
            if (!Write(batch)) problem = std::strerror(errno);
            // The bytes reach the disk itself, not only the system's cache: a phone losing
            // power keeps the match up to the last second.
            else ::fdatasync(descriptor_);
        }
        batch.clear();
        // Comes after the write, so the file takes its new name with the bytes appended before the
        // request already in it.
        if (problem.empty() && !moveTo.empty()) Move(std::move(moveTo), problem);
        if (last) Close(finalPath, then, problem);

        lock.lock();
        writing_ = false;
        if (!problem.empty() && problem_.empty()) {
            problem_ = problem;
            failed_.store(true, std::memory_order_relaxed);
        }
        written_.notify_all();
        if (last) return;
    }
}

}  // namespace app
