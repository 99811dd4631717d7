#pragma once
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/services/AnalyticsEvent.h"
#include "platform/services/LevelEventType.h"

namespace engine {

class DataFolder;

// The analytics sink: every event is appended as one JSON object per line to
// "analytics.jsonl" in the data folder, e.g.
//   {"type": "Start", "level": 3, "time": "2026-12-23T10:00:00Z"}
// by a background thread (on the web, which has no threads, at once: the file is in memory),
// so a call returns at once and never fails; a file that cannot
// be written is logged once and the events stay in memory. The newest events are also
// kept in memory for tests and match reports. A level event allocates nothing: its line is
// written into room made up front and queued in a buffer of fixed size. Main thread only.
class AnalyticsRecorder {
public:
    using Property = std::pair<std::string_view, std::string_view>;

    static constexpr const char* kFileName = "analytics.jsonl";
    // Bounds for a run that never reads or flushes: the oldest events kept in memory are
    // dropped, and lines beyond the bytes queued for the file (some 800 level events).
    static constexpr size_t kKeptEvents = 1024;
    static constexpr size_t kQueuedBytes = 64 * 1024;

    // Records in memory only.
    AnalyticsRecorder();
    explicit AnalyticsRecorder(const DataFolder& folder);
    // Writes what is queued.
    ~AnalyticsRecorder();
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    void LevelEvent(LevelEventType type, int level);
    // Properties are written as string fields after "name".
    void CustomEvent(std::string_view name, std::initializer_list<Property> properties = {});
    // Blocks until every queued line is in the file.
    void Flush();

    // While muted, events are kept in memory but not written: a match rebuilt from its
    // journal sends again what it sent the first time.
    void SetMuted(bool muted) { muted_ = muted; }

    // Oldest first.
    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }

private:
    // Keeps the event and sends line_, the event's line.
    void Record(AnalyticsEvent event);
    void ReportProblem();
    void Run();
    // Appends the lines to the file; the problem, or empty when all were written.
    std::string Append(std::string_view lines) const;

    std::vector<AnalyticsEvent> events_;
    std::filesystem::path file_;
    bool problemReported_ = false;
    bool muted_ = false;
    std::string line_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::string queue_;               // guarded by mutex_; whole lines
    size_t dropped_ = 0;              // guarded by mutex_
    bool writing_ = false;            // guarded by mutex_
    bool stop_ = false;               // guarded by mutex_
    std::string problem_;             // guarded by mutex_
    std::thread thread_;
};

}  // namespace engine
