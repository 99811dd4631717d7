/*
 * Records analytics events in a bounded in-memory list and, given a usable folder, appends each as
 * a line of JSON to a file. LevelEvent and CustomEvent format the shared line_ and pass the event
 * to Record, which queues the line under mutex_. The writer thread in Run swaps the queue out and
 * writes it through Append; without threads, Record calls Append itself. Write problems are stored
 * in problem_ and logged by the recording side.
 */
#include "platform/services/AnalyticsRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/Threads.h"
#include "platform/services/BrowserStorage.h"
#include "platform/services/DataFolder.h"
#include "platform/services/JsonString.h"
#include "platform/services/UtcTime.h"

namespace engine {
namespace {

const char* TypeName(LevelEventType type) {
    switch (type) {
        case LevelEventType::Start: return "Start";
        case LevelEventType::Fail: return "Fail";
        case LevelEventType::Complete: return "Complete";
    }
    // Reached only by a value outside the enumerators.
    return "Unknown";
}

// Starts with a comma, so it must follow a field already in the line.
void AppendField(std::string& line, std::string_view name, std::string_view value) {
    line += ", ";
    JsonString::Append(line, name);
    line += ": ";
    JsonString::Append(line, value);
}

// Room for any level event's line, and for most custom ones.
constexpr size_t kLineRoom = 256;

// Closes the object and ends the line, so it has to be the last thing appended.
void AppendTime(std::string& line) {
    line += ", \"time\": \"";
    UtcTime::AppendIso8601(line, std::chrono::system_clock::now());
    line += "\"}\n";
}

// A write may take only part of the text: if 100 of 300 bytes go out, the next pass sends the
// other 200. An interrupted call is retried.
bool WriteAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

AnalyticsRecorder::AnalyticsRecorder() {
    events_.reserve(kKeptEvents);
    line_.reserve(kLineRoom);
}

AnalyticsRecorder::AnalyticsRecorder(const DataFolder& folder) : AnalyticsRecorder() {
    // file_ then stays empty, which Record and ReportProblem take as memory only.
    if (!folder.Usable()) return;
    file_ = folder.Path() / kFileName;
    if constexpr (kHaveThreads) {
        queue_.reserve(kQueuedBytes);
        // Started last, since Run uses file_ and the queue at once.
        thread_ = std::thread([this] { Run(); });
    }
}

AnalyticsRecorder::~AnalyticsRecorder() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the writer cannot miss it between testing its condition and going
        // to sleep. Run still writes what is queued before it returns, and join waits for that.
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void AnalyticsRecorder::LevelEvent(LevelEventType type, int level) {
    // The longest 32-bit int, -2147483648, takes 11 characters, so the conversion always fits.
    char number[16];
    const auto written = std::to_chars(number, number + sizeof number, level);
    line_ = "{\"type\": \"";
    line_ += TypeName(type);
    line_ += "\", \"level\": ";
    line_.append(number, written.ptr);
    AppendTime(line_);
    Record({TypeName(type), level, {}});
}

void AnalyticsRecorder::CustomEvent(std::string_view name, std::initializer_list<Property> properties) {
    line_ = "{\"type\": \"Custom\"";
    AppendField(line_, "name", name);
    for (const Property& property : properties) AppendField(line_, property.first, property.second);
    AppendTime(line_);
    Record({"Custom", 0, std::string(name)});
}

void AnalyticsRecorder::Record(AnalyticsEvent event) {
    // Only after a thousand events: a shift of strings that keep their storage.
    if (events_.size() == kKeptEvents) events_.erase(events_.begin());
    events_.push_back(std::move(event));
    // Lets a failure met by the writer thread since the last event be logged from the recording
    // side.
    ReportProblem();
    if (file_.empty() || muted_) return;
    if constexpr (!kHaveThreads) {
        // A line appended to a file in memory: far below a millisecond.
        std::string problem = Append(line_);
        if (!problem.empty() && problem_.empty()) problem_ = problem;
        ReportProblem();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // A line that does not fit is dropped whole, so the file never gets part of one. The event
        // is still in events_.
        if (queue_.size() + line_.size() <= kQueuedBytes) {
            queue_ += line_;
        } else {
            ++dropped_;
        }
    }
    wake_.notify_one();
}

void AnalyticsRecorder::Flush() {
    if (!thread_.joinable()) return;
    {
        std::unique_lock lock(mutex_);
        // An empty queue is not enough: Run empties it before writing, so writing_ must be false
        // too.
        written_.wait(lock, [this] { return queue_.empty() && !writing_; });
    }
    ReportProblem();
}

// Logs at most once per recorder. The text is copied under the lock and logged after it is
// released, and a write error takes precedence over the count of dropped events.
void AnalyticsRecorder::ReportProblem() {
    if (problemReported_ || file_.empty()) return;
    std::string problem;
    {
        std::lock_guard lock(mutex_);
        if (problem_.empty() && dropped_ == 0) return;
        problem = !problem_.empty() ? problem_ : std::to_string(dropped_) + " events dropped, the writer is behind";
    }
    problemReported_ = true;
    Log::Error("Analytics: cannot write \"" + file_.string() + "\" (" + problem + "); events are kept in memory only");
}

std::string AnalyticsRecorder::Append(std::string_view lines) const {
    // Opened per batch: events are rare, and a file moved or deleted meanwhile is recreated.
    int descriptor = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    std::string problem;
    if (descriptor < 0) problem = std::strerror(errno);
    if (problem.empty() && !WriteAll(descriptor, lines)) problem = std::strerror(errno);
    // Closed after strerror has read errno, which close may change.
    if (descriptor >= 0) ::close(descriptor);
    if (problem.empty()) BrowserStorage::Changed();
    return problem;
}

void AnalyticsRecorder::Run() {
    // Swapped with the queue: both keep their room, so queueing never allocates.
    std::string lines;
    lines.reserve(kQueuedBytes);
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        // Awake with nothing queued means stop_ is set, so the thread ends only once the queue is
        // drained.
        if (queue_.empty()) return;
        lines.swap(queue_);
        // Set under the same lock as the swap, so Flush cannot see an empty queue and take the
        // batch as written.
        writing_ = true;
        // The file is written unlocked, so recording does not wait for the disk.
        lock.unlock();

        std::string problem = Append(lines);
        // Must be emptied before the next swap, when it becomes the queue; otherwise its lines
        // would be written again.
        lines.clear();

        lock.lock();
        // Only the first problem is kept.
        if (!problem.empty() && problem_.empty()) problem_ = problem;
        writing_ = false;
        written_.notify_all();
    }
}

}  // namespace engine
