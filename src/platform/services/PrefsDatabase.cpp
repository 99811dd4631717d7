/*
 * Keeps integer preferences in one SQLite table. Open connects, inspects the file and only then
 * configures it: WAL mode, the table if the file is new, and the prepared statements that Commit
 * reuses. A file that refuses writes is opened read-only without those statements, so Commit needs
 * a database from the writable path. Checkpoints are left to the caller: a commit hook records the
 * size of the WAL in walPages_, and Checkpoint moves its pages into the main file. Open failures
 * are sorted into Damaged and Unavailable, with a text beside them.
 */
#include "platform/services/PrefsDatabase.h"

#include <sqlite3.h>

#include <cstdio>
#include <string_view>

#include "platform/services/DiskSync.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Inspect compares this text with the one SQLite stored in the file, so even a change of spacing
// here would make existing stores count as Damaged. The CHECK range is that of int32_t.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL "
    "CHECK(value BETWEEN -2147483648 AND 2147483647)) STRICT";

// quick_check also reports rows that break the table's own constraints. Those are single
// bad values (a hand-edited file), which the store reads as missing; they are no reason
// to throw the whole store away.
bool IsBadValueReport(std::string_view line) {
    return line.starts_with("CHECK constraint failed in prefs") ||
           line.ends_with("value in prefs.value");
}

// The low byte is the primary code and the bits above it add detail: SQLITE_IOERR_SHORT_READ is
// 522, and 522 & 0xff is 10, SQLITE_IOERR. A short read means the file ends too early, hence
// Damaged; other I/O errors say nothing about the contents.
PrefsOpenFailure Classify(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA: return PrefsOpenFailure::Damaged;
        case SQLITE_IOERR:
            return code == SQLITE_IOERR_SHORT_READ ? PrefsOpenFailure::Damaged
                                                   : PrefsOpenFailure::Unavailable;
        default: return PrefsOpenFailure::Unavailable;
    }
}

// Finalizes on every return path; a null handle from a failed prepare is a harmless no-op.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

// Runs the quick check and the schema check. `isNew` is set for a file without tables.
bool Inspect(sqlite3* db, bool& isNew, PrefsOpenFailure& failure, std::string& problem) {
    Statement check;
    int code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check.handle, nullptr);
    // A failed prepare skips the loop and falls into the error branch below with its code.
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(check.handle);
        if (code != SQLITE_ROW) break;
        auto line = reinterpret_cast<const char*>(sqlite3_column_text(check.handle, 0));
        std::string_view report = line != nullptr ? line : "";
        if (report != "ok" && !IsBadValueReport(report)) {
            failure = PrefsOpenFailure::Damaged;
            problem = "quick check: " + std::string(report);
            return false;
        }
    }
    if (code != SQLITE_DONE) {
        failure = Classify(sqlite3_extended_errcode(db));
        problem = sqlite3_errmsg(db);
        return false;
    }

    Statement schema;
    sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &schema.handle, nullptr);
    int objects = 0;
    bool ourTable = false;
    // If the prepare failed, the handle is null and the step returns neither ROW nor DONE, so that
    // case also ends in the error branch.
    while ((code = sqlite3_step(schema.handle)) == SQLITE_ROW) {
        ++objects;
        auto name = reinterpret_cast<const char*>(sqlite3_column_text(schema.handle, 1));
        auto sql = reinterpret_cast<const char*>(sqlite3_column_text(schema.handle, 2));
        std::string_view objectName = name != nullptr ? name : "";
        if (objectName == "prefs" && sql != nullptr && std::string_view(sql) == kCreateTable) {
            // Besides the table, only the index SQLite creates by itself for the TEXT primary key
            // is accepted.
            ourTable = true;
        } else if (objectName != "sqlite_autoindex_prefs_1") {
            failure = PrefsOpenFailure::Damaged;
            problem = "not a preferences store (unexpected schema object \"" + std::string(objectName) + "\")";
            return false;
        }
    }
    if (code != SQLITE_DONE) {
        failure = Classify(sqlite3_extended_errcode(db));
        problem = sqlite3_errmsg(db);
        return false;
    }
    if (objects > 0 && !ourTable) {
        failure = PrefsOpenFailure::Damaged;
        problem = "not a preferences store (no prefs table)";
        return false;
    }
    isNew = objects == 0;
    return true;
}

// Closes without the implicit checkpoint, so a damaged file and its WAL are left as found.
void CloseUntouched(sqlite3* db) {
    if (db == nullptr) return;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
}

// A URI for SQLite's immutable mode: the path with the characters a URI gives a meaning escaped.
std::string ImmutableUri(const fs::path& file) {
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr const char* kHex = "0123456789ABCDEF";
            // '#' is 0x23, so its two halves give "%23" and "a#b" becomes
            // "file:a%23b?immutable=1". A raw '#' or '?' would end the path early.
            uri += '%';
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[c & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

PrefsDatabase::OpenResult PrefsDatabase::Open(const fs::path& file) {
    OpenResult result;
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        result.failure = PrefsOpenFailure::Unavailable;
        // SQLite usually hands back a handle even when opening fails, and it must still be closed;
        // without one, only the code can supply a text.
        result.problem = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        CloseUntouched(db);
        return result;
    }
    // SQLite falls back to reading when the file refuses writes.
    if (sqlite3_db_readonly(db, "main") == 1) {
        CloseUntouched(db);
        return OpenReadOnly(file);
    }
    sqlite3_extended_result_codes(db, 1);
    if (!Inspect(db, result.empty, result.failure, result.problem)) {
        CloseUntouched(db);
        return result;
    }

    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(db, false));
    std::string problem;
    // Runs after Inspect, so a file that is not a store is not converted to WAL. The chain stops
    // at the first failure and keeps its text. With autocheckpoint off, commits do not stop to
    // copy the WAL.
    bool ready = database->Execute("PRAGMA journal_mode=WAL", problem) &&
                 database->Execute("PRAGMA synchronous=NORMAL", problem) &&
                 database->Execute("PRAGMA wal_autocheckpoint=0", problem) &&
                 (!result.empty || database->Execute(kCreateTable, problem)) && database->Prepare(problem);
    if (!ready) {
        result.failure = Classify(sqlite3_extended_errcode(db));
        result.problem = problem;
        return result;
    }
    sqlite3_wal_hook(db, &PrefsDatabase::OnWalCommit, database.get());
    result.database = std::move(database);
    return result;
}

PrefsDatabase::OpenResult PrefsDatabase::OpenReadOnly(const fs::path& file) {
    OpenResult result = OpenReadOnlyAs(file.string(), SQLITE_OPEN_READONLY);
    // A WAL-mode file in a folder we cannot write cannot get its -shm; immutable mode reads
    // the file alone.
    if (!result.database && result.failure == PrefsOpenFailure::Unavailable) {
        // Only Unavailable is retried: a Damaged verdict means the contents were read and judged.
        result = OpenReadOnlyAs(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    }
    return result;
}

PrefsDatabase::OpenResult PrefsDatabase::OpenReadOnlyAs(const std::string& name, int flags) {
    OpenResult result;
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (code != SQLITE_OK) {
        result.failure = PrefsOpenFailure::Unavailable;
        result.problem = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        CloseUntouched(db);
        return result;
    }
    sqlite3_extended_result_codes(db, 1);
    if (!Inspect(db, result.empty, result.failure, result.problem)) {
        CloseUntouched(db);
        return result;
    }
    result.database.reset(new PrefsDatabase(db, true));
    return result;
}

bool PrefsDatabase::IsSound(const fs::path& file, std::string& problem) {
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    bool isNew = false;
    PrefsOpenFailure failure;
    // Inspect runs only on an opened file. One without tables passes Inspect but is not sound
    // here.
    bool sound = code == SQLITE_OK && Inspect(db, isNew, failure, problem) && !isNew;
    if (code != SQLITE_OK) problem = sqlite3_errstr(code);
    // Inspect sets isNew only when it succeeds, so this cannot overwrite a problem it reported.
    if (code == SQLITE_OK && isNew) problem = "empty";
    CloseUntouched(db);
    return sound;
}

PrefsDatabase::~PrefsDatabase() {
    // Statements go first: while one is left, sqlite3_close_v2 keeps the connection alive.
    sqlite3_finalize(begin_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_finalize(commit_);
    sqlite3_close_v2(db_);
}

bool PrefsDatabase::Prepare(std::string& problem) {
    auto prepare = [&](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
    };
    // IMMEDIATE takes the write lock at the start, so a locked database fails before any change is
    // applied.
    bool prepared = prepare("BEGIN IMMEDIATE", &begin_) &&
                    prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            &upsert_) &&
                    prepare("DELETE FROM prefs WHERE key = ?1", &erase_) && prepare("COMMIT", &commit_);
    if (!prepared) problem = ErrorText();
    return prepared;
}

bool PrefsDatabase::Execute(const char* sql, std::string& problem) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    problem = ErrorText();
    return false;
}

std::string PrefsDatabase::ErrorText() const { return sqlite3_errmsg(db_); }

int PrefsDatabase::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
    // SQLite passes the total pages in the WAL after a commit, so the count is replaced, not added
    // to. A result other than SQLITE_OK would make the commit report an error although it stands.
    static_cast<PrefsDatabase*>(self)->walPages_ = pages;
    return SQLITE_OK;
}

std::vector<PrefsStoredValue> PrefsDatabase::LoadAll(std::string& problem) {
    std::vector<PrefsStoredValue> values;
    Statement select;
    sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &select.handle, nullptr);
    int code;
    while ((code = sqlite3_step(select.handle)) == SQLITE_ROW) {
        auto key = reinterpret_cast<const char*>(sqlite3_column_text(select.handle, 0));
        if (key == nullptr) continue;
        PrefsStoredValue& stored = values.emplace_back();
        // The length is taken from SQLite, after the text call, so a key with a zero byte inside
        // is kept whole.
        stored.key.assign(key, static_cast<size_t>(sqlite3_column_bytes(select.handle, 0)));
        sqlite3_int64 value = sqlite3_column_int64(select.handle, 1);
        // A value of another type or out of range, such as 2147483648, keeps its key in the list
        // but is not stored.
        if (sqlite3_column_type(select.handle, 1) == SQLITE_INTEGER && value >= INT32_MIN && value <= INT32_MAX) {
            stored.value = static_cast<int32_t>(value);
        }
    }
    // Rows read before an error are still returned, so the caller has to look at problem as well.
    if (code != SQLITE_DONE) problem = ErrorText();
    return values;
}

// Applies the changes as one transaction: the first failing step ends the loop and everything is
// rolled back. In WAL mode, FULL syncs the log at the commit while NORMAL leaves that for later,
// so durable raises the level for this call only.
bool PrefsDatabase::Commit(std::span<const PrefsChange> changes, bool durable, std::string& problem) {
    auto run = [](sqlite3_stmt* statement) {
        int code = sqlite3_step(statement);
        // The reset makes the statement ready for its next run; the step's code is saved before
        // it.
        sqlite3_reset(statement);
        return code == SQLITE_DONE;
    };
    // A pragma takes effect when it is compiled, so these cannot be prepared once and rerun.
    if (durable && !Execute("PRAGMA synchronous=FULL", problem)) return false;
    bool ok = run(begin_);
    for (size_t i = 0; ok && i < changes.size(); ++i) {
        const PrefsChange& change = changes[i];
        sqlite3_stmt* statement = change.erased ? erase_ : upsert_;
        // SQLITE_STATIC makes no copy, so the key must outlive the step; the store never frees its
        // keys. Parameter 1 is the key in both statements, and only the upsert has a second.
        sqlite3_bind_text(statement, 1, change.key->data(), static_cast<int>(change.key->size()), SQLITE_STATIC);
        if (!change.erased) sqlite3_bind_int(statement, 2, change.value);
        ok = run(statement);
        sqlite3_clear_bindings(statement);
    }
    ok = ok && run(commit_);
    if (!ok) {
        // Read before the rollback, which would replace the error text.
        problem = ErrorText();
        // Autocommit is 0 only while a transaction is open; BEGIN may have failed, or SQLite may
        // have rolled back already.
        if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // Reached after a failure as well, so later commits return to the cheaper level.
    if (durable) sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    return ok;
}

bool PrefsDatabase::Checkpoint(bool truncate, std::string& problem) {
    // PASSIVE copies what it can without waiting for other connections; TRUNCATE needs them out of
    // the way and then cuts the WAL to zero length.
    int mode = truncate ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, mode, nullptr, nullptr) != SQLITE_OK) {
        problem = ErrorText();
        return false;
    }
    // The hook runs only on commits, so the emptied WAL has to be recorded here.
    if (truncate) walPages_ = 0;
    return true;
}

bool PrefsDatabase::BackupTo(const fs::path& target, std::string& problem) {
    fs::path temporary = target;
    temporary += ".tmp";
    // VACUUM INTO refuses a file that already has content, so a leftover from an interrupted
    // backup has to go first.
    std::remove(temporary.c_str());
    Statement vacuum;
    sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &vacuum.handle, nullptr);
    sqlite3_bind_text(vacuum.handle, 1, temporary.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(vacuum.handle) != SQLITE_DONE) {
        problem = ErrorText();
        std::remove(temporary.c_str());
        return false;
    }
    // Synced before the rename, so the backup name only ever points at a whole file.
    if (!SyncToDisk(temporary) || std::rename(temporary.c_str(), target.c_str()) != 0) {
        // The previous backup is still in place here, since only a successful rename replaces it.
        problem = "cannot write " + target.string();
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
