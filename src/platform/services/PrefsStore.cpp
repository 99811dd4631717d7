/*
 * Serves reads and writes from an in-memory map and passes changed entries to a writer that owns
 * the database. A write marks its entry dirty through Touch, EndFrame turns the dirty list into
 * one batch, and Sync and Backup call EndFrame first so the current frame is included. Changes
 * handed to the writer point at keys inside the map, so entries are never erased. Without a writer
 * the same calls work, but nothing reaches a file.
 */
#include "platform/services/PrefsStore.h"

#include <algorithm>
#include <system_error>

#include "platform/services/DataFolder.h"
#include "platform/services/PrefsDatabase.h"
#include "platform/services/PrefsRecovery.h"
#include "platform/services/PrefsWriter.h"

namespace engine {

PrefsStore::PrefsStore() { MakeSpareEntries(); }

PrefsStore::PrefsStore(const DataFolder& folder) : PrefsStore() {
    // An unusable folder has already said so in the log; one line is enough.
    if (!folder.Readable()) return;
    std::filesystem::path file = folder.Path() / kFileName;
    std::filesystem::path backupFile = folder.Path() / kBackupFileName;
    std::unique_ptr<PrefsDatabase> database;
    // Recovery may move, replace or create files, so it needs a usable folder. Otherwise an
    // existing file is only read, and a missing one is no error.
    if (folder.Usable()) {
        database = PrefsRecovery::Open(file, backupFile);
    } else if (std::error_code unreadable; std::filesystem::exists(file, unreadable)) {
        PrefsDatabase::OpenResult opened = PrefsDatabase::OpenReadOnly(file);
        if (!opened.database) Log::Error("Preferences store \"" + file.string() + "\" cannot be read (" + opened.problem + ")");
        database = std::move(opened.database);
    }
    if (!database) return;
    std::string problem;
    for (PrefsStoredValue& stored : database->LoadAll(problem)) {
        Entry& entry = entries_[std::move(stored.key)];
        entry.present = stored.value.has_value();
        // A bad row keeps its entry, so a read can warn about it and DeleteKey can still remove it
        // from the file.
        entry.bad = !entry.present;
        entry.value = stored.value.value_or(0);
    }
    if (!problem.empty()) Log::Warning("Preferences store: reading stopped early (" + problem + ")");
    // The spares are already full here, so this only enlarges the reserves: 100 loaded keys give
    // room for 108.
    MakeSpareEntries();
    if (database->ReadOnly()) {
        // A read-only folder has said so already.
        if (folder.Usable()) {
            Log::Warning("Preferences store \"" + file.string() +
                         "\" can be read but not written; nothing is saved this run");
        }
        readOnly_ = true;
        return;
    }
    writer_ = std::make_unique<PrefsWriter>(std::move(database), backupFile);
}

// writer_ is declared last and so destroyed first: its thread has ended before the entries it
// points into go away.
PrefsStore::~PrefsStore() {
    if (writer_) Sync();
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const Entry& entry = it->second;
    if (entry.bad && !entry.warned) {
        entry.warned = true;
        Log::Warning("Preferences store: the saved value of \"" + it->first +
                     "\" is not a 32-bit integer; reading the default instead");
    }
    return entry.present ? entry.value : defaultValue;
}

bool PrefsStore::HasKey(std::string_view key) const {
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.present;
}

void PrefsStore::MakeSpareEntries() {
    spareEntries_.reserve(kSpareEntries);
    while (spareEntries_.size() < kSpareEntries) {
        EntryMap maker;
        // The room reserved here travels with the node, so Touch can assign a key of up to 48
        // characters without allocating.
        std::string key;
        key.reserve(kSpareKeyRoom);
        spareEntries_.push_back(maker.extract(maker.emplace(std::move(key), Entry{}).first));
    }
    // Buckets for the spares too, so taking one does not rehash; and a frame's lists hold at
    // most every key once.
    const size_t keys = entries_.size() + kSpareEntries;
    entries_.reserve(keys);
    dirtyKeys_.reserve(keys);
    frameChanges_.reserve(keys);
    frameSlots_.reserve(keys);
}

// Map nodes keep their address when the table rehashes, so the pointers in dirtyKeys_ stay valid.
// The dirty flag lists a key once per frame, however often it is written.
PrefsStore::EntryMap::value_type& PrefsStore::Touch(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end() && !spareEntries_.empty()) {
        EntryMap::node_type node = std::move(spareEntries_.back());
        spareEntries_.pop_back();
        node.key().assign(key);
        it = entries_.insert(std::move(node)).position;
    } else if (it == entries_.end()) {
        it = entries_.emplace(std::string(key), Entry{}).first;
    }
    if (!it->second.dirty) {
        it->second.dirty = true;
        dirtyKeys_.push_back(&*it);
    }
    return *it;
}

void PrefsStore::SetInt(std::string_view key, int value) {
    // The test of `present` matters: a deleted or bad entry may hold 0, and setting it to 0 must
    // still be saved.
    auto it = entries_.find(key);
    // Scripts write some keys every frame; an unchanged value costs no commit.
    if (it != entries_.end() && it->second.present && it->second.value == value) return;
    Entry& entry = Touch(key).second;
    entry.value = value;
    entry.present = true;
    entry.bad = false;
}

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end() || (!it->second.present && !it->second.bad)) return;
    // The entry stays as a tombstone: the persistence thread may still read its key.
    Entry& entry = Touch(key).second;
    entry.present = false;
    entry.bad = false;
}

void PrefsStore::Commit() { durable_ = true; }

uint64_t PrefsStore::EndFrame() {
    // Commit with no changed keys still goes on to Submit, because earlier batches may need
    // syncing.
    if (dirtyKeys_.empty() && !durable_) {
        ReportWriterMessages();
        return lastBatch_;
    }
    frameChanges_.clear();
    frameSlots_.clear();
    // Only the final state goes out: a key set to 5, then 7, then deleted in one frame yields a
    // single erase.
    for (EntryMap::value_type* dirty : dirtyKeys_) {
        Entry& entry = dirty->second;
        entry.dirty = false;
        frameChanges_.push_back({&dirty->first, entry.value, !entry.present});
        // Slots run parallel to the changes. Through its slot, a key still queued from an earlier
        // frame is overwritten in place instead of queued twice.
        frameSlots_.push_back(&entry.slot);
    }
    dirtyKeys_.clear();
    if (writer_) lastBatch_ = writer_->Submit(frameChanges_, frameSlots_, durable_);
    durable_ = false;
    ReportWriterMessages();
    return lastBatch_;
}

bool PrefsStore::Sync() {
    EndFrame();
    // Refilled here because this call blocks anyway; EndFrame leaves used spares unreplaced.
    MakeSpareEntries();
    if (!writer_) return false;
    bool synced = writer_->Sync();
    ReportWriterMessages();
    return synced;
}

// If the commit fails, the writer skips the copy and the previous backup stays.
bool PrefsStore::Backup() {
    EndFrame();
    if (!writer_) return false;
    bool backedUp = writer_->Backup();
    ReportWriterMessages();
    return backedUp;
}

uint64_t PrefsStore::LastCommittedBatch() const { return writer_ ? writer_->LastCommittedBatch() : 0; }

std::vector<std::pair<std::string, int>> PrefsStore::Keys() const {
    std::vector<std::pair<std::string, int>> keys;
    for (const auto& [key, entry] : entries_) {
        if (entry.present) keys.emplace_back(key, entry.value);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The writer's thread only queues its messages; they are logged here, on the caller's thread.
void PrefsStore::ReportWriterMessages() {
    if (!writer_) return;
    writer_->TakeMessages(writerMessages_);
    for (const LogEntry& message : writerMessages_) Log::Write(message.level, message.message);
    writerMessages_.clear();
}

}  // namespace engine
