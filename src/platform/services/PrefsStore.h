#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/PrefsChange.h"

namespace engine {

class DataFolder;
class PrefsWriter;

// The player's saved progress: case-sensitive string keys to 32-bit integers, kept in
// "prefs.sqlite3" in the data folder. Reads and writes go to an in-memory map, so a write
// is visible to the next read at once; EndFrame hands the frame's changed keys to the
// store's persistence thread, which commits them in one transaction. A crash of the game
// loses at most the writes not yet committed, a power cut at most those since the last
// Commit() or scene load; neither damages the file. Owned by the world;
// every call is main-thread only.
class PrefsStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";
    static constexpr const char* kBackupFileName = "prefs.sqlite3.backup";

    // A store that keeps its values in memory only.
    PrefsStore();
    // Opens (or creates, or recovers) the store in the folder; an unusable folder or file
    // gives an in-memory store after one logged error.
    explicit PrefsStore(const DataFolder& folder);
    // Commits everything and truncates the WAL.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // The stored value, or `defaultValue` when the key is missing or its saved value is
    // not a 32-bit integer (the latter is logged once per key).
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // Asks that everything written so far, this frame's writes included, survive a power
    // cut or an OS crash, not only a crash of the game: this frame's commit is synced to the
    // disk by the persistence thread. Returns at once; no frame waits on the sync. For what a
    // player would mind losing (rewards, purchases, level-ups); other writes stay lazy.
    void Commit();
    // Once per frame: queues the keys changed since the last call for commit without
    // waiting for SQLite. Returns the number of the newest batch handed over.
    uint64_t EndFrame();
    // Blocking full sync (scene loads, exit): every change committed, WAL checkpointed.
    // False when something stayed unsaved (logged) or the store is in memory only.
    bool Sync();
    // Blocking: commits, then writes "prefs.sqlite3.backup" (scene loads). False as Sync.
    bool Backup();

    // The newest batch handed over by EndFrame, and the newest that is safely in the file.
    uint64_t LastSubmittedBatch() const { return lastBatch_; }
    uint64_t LastCommittedBatch() const;
    // Changes are saved. False for an in-memory store, and for one read from a file or
    // folder that cannot be written (ReadOnly()).
    bool Persistent() const { return writer_ != nullptr; }
    bool ReadOnly() const { return readOnly_; }
    // All readable keys with their values, sorted by key (for the CLI's `prefs list`).
    std::vector<std::pair<std::string, int>> Keys() const;

private:
    struct Entry {
        int32_t value = 0;
        bool present = false;
        bool bad = false;  // the file held a value that is not a 32-bit integer
        mutable bool warned = false;
        bool dirty = false;
        PrefsQueueSlot slot;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using EntryMap = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    // Keys first written mid-match (a fresh profile's first coin) take a node made here
    // beforehand, so the write allocates nothing: made at load and at every full sync.
    static constexpr size_t kSpareEntries = 8;
    static constexpr size_t kSpareKeyRoom = 48;

    EntryMap::value_type& Touch(std::string_view key);
    void MakeSpareEntries();
    void ReportWriterMessages();

    EntryMap entries_;
    std::vector<EntryMap::node_type> spareEntries_;
    std::vector<EntryMap::value_type*> dirtyKeys_;
    std::vector<PrefsChange> frameChanges_;
    std::vector<PrefsQueueSlot*> frameSlots_;
    std::vector<LogEntry> writerMessages_;
    uint64_t lastBatch_ = 0;
    bool durable_ = false;
    bool readOnly_ = false;
    std::unique_ptr<PrefsWriter> writer_;
};

}  // namespace engine
