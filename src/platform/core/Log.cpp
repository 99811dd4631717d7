/*
 * Fans each message out to the registered sinks whose threshold it meets. The sinks, their ids and
 * a mute count sit in one process-wide state, and every access takes its mutex. Muting raises the
 * count for an object's lifetime, and a capture is just a sink that appends to a list, so muting
 * silences captures too.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    LogLevel threshold;
    Log::Sink sink;
};

struct LogState {
    std::mutex mutex;
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    // A count, not a flag, so ending an inner mute leaves an outer one in force.
    int mutes = 0;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.mutes > 0) return;
    // The mutex stays held while sinks run and is not recursive, so a sink must not log or add or
    // remove sinks.
    for (const SinkEntry& entry : state.sinks) {
        if (level >= entry.threshold) entry.sink(level, message);
    }
}

int Log::AddSink(LogLevel threshold, Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextId++;
    state.sinks.push_back({id, threshold, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const SinkEntry& e) { return e.id == id; });
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

LogMute::LogMute() {
    std::lock_guard lock(State().mutex);
    ++State().mutes;
}

LogMute::~LogMute() {
    std::lock_guard lock(State().mutex);
    --State().mutes;
}

// The sink captures this, and entries_ is declared before sinkId_, so the list exists before a
// message can arrive.
LogCapture::LogCapture()
    : sinkId_(Log::AddSink(LogLevel::Debug, [this](LogLevel level, std::string_view message) {
          entries_.push_back({level, std::string(message)});
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

bool LogCapture::Contains(std::string_view message) const { return Count(message) > 0; }

int LogCapture::Count(std::string_view message) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.message == message; }));
}

int LogCapture::CountAtLeast(LogLevel level) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.level >= level; }));
}

}  // namespace engine
