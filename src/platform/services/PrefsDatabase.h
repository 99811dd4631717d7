#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/services/PrefsChange.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Why a preferences file could not be opened.
enum class PrefsOpenFailure {
    Damaged,      // not a sound preferences database: move it aside
    Unavailable,  // the file system refused (permissions, I/O): leave it alone
};

// A row as stored; `value` is empty when the file holds something that is not a
// 32-bit integer (the file can be edited by hand).
struct PrefsStoredValue {
    std::string key;
    std::optional<int32_t> value;
};

// The SQLite file behind the preferences store: a STRICT table of key -> 32-bit value in
// WAL mode with synchronous=NORMAL and no automatic checkpoints. Not thread-safe: after
// Open it is used by one thread at a time (the store's persistence thread).
class PrefsDatabase {
public:
    struct OpenResult {
        std::unique_ptr<PrefsDatabase> database;
        PrefsOpenFailure failure = PrefsOpenFailure::Damaged;
        std::string problem;  // for the log line when database is null
        bool empty = false;   // the file was missing or held no tables: a new store was made
    };

    // Opens (creating a missing or empty file) after a quick check and a schema check. A
    // file the file system lets us read but not write is opened as by OpenReadOnly.
    static OpenResult Open(const std::filesystem::path& file);
    // Opens for reading only, also in a folder where SQLite cannot create its -shm (the WAL,
    // if one is left, is then not read). Only LoadAll may be called on the result.
    static OpenResult OpenReadOnly(const std::filesystem::path& file);
    // Read-only health check of a file, e.g. a backup, without changing it.
    static bool IsSound(const std::filesystem::path& file, std::string& problem);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    bool ReadOnly() const { return readOnly_; }
    std::vector<PrefsStoredValue> LoadAll(std::string& problem);
    // All changes in one transaction; on failure nothing of it is applied. `durable` syncs
    // the WAL before returning (synchronous=FULL for this one transaction), so the
    // transaction and every one before it survive a power cut; otherwise only a crash.
    bool Commit(std::span<const PrefsChange> changes, bool durable, std::string& problem);
    // PASSIVE never waits; TRUNCATE leaves an empty WAL (the full sync).
    bool Checkpoint(bool truncate, std::string& problem);
    // Pages in the WAL since the last reset; the writer checkpoints when it grows.
    int WalPages() const { return walPages_; }
    // A consistent copy via VACUUM INTO, written to a temporary name and renamed.
    bool BackupTo(const std::filesystem::path& target, std::string& problem);

private:
    PrefsDatabase(sqlite3* connection, bool readOnly) : db_(connection), readOnly_(readOnly) {}
    static OpenResult OpenReadOnlyAs(const std::string& name, int flags);
    bool Prepare(std::string& problem);
    bool Execute(const char* sql, std::string& problem);
    std::string ErrorText() const;
    static int OnWalCommit(void* self, sqlite3*, const char*, int pages);

    sqlite3* db_;
    bool readOnly_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    int walPages_ = 0;
};

}  // namespace engine
