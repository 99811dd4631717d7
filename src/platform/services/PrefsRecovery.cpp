#include "platform/services/PrefsRecovery.h"

#include <chrono>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/services/DiskSync.h"
#include "platform/services/PrefsDatabase.h"
#include "platform/services/UtcTime.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDamagedInfix = ".damaged-";

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

fs::path FreshAsideName(const fs::path& file) {
    std::string stamp = kDamagedInfix + UtcTime::Compact(std::chrono::system_clock::now());
    fs::path aside = WithSuffix(file, stamp);
    for (int copy = 2; Exists(aside) || Exists(WithSuffix(aside, "-wal")); ++copy) {
        aside = WithSuffix(file, stamp + "-" + std::to_string(copy));
    }
    return aside;
}

void MoveCompanions(const fs::path& file, const fs::path& aside) {
    for (const char* companion : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (Exists(WithSuffix(file, companion))) {
            fs::rename(WithSuffix(file, companion), WithSuffix(aside, companion), ignored);
        }
    }
}

// Moves the file, then its WAL companions, under one fresh "damaged" name; returns that name.
fs::path MoveAside(const fs::path& file, std::error_code& error) {
    fs::path aside = FreshAsideName(file);
    fs::rename(file, aside, error);
    if (!error) MoveCompanions(file, aside);
    return aside;
}

// A crash in MoveAside can leave the WAL behind without its file. SQLite would replay that
// WAL into whatever file takes the name next, so it joins the newest moved-aside file that
// lacks one (or gets a name of its own); a lone -shm holds nothing and is rebuilt.
void FinishMovingAside(const fs::path& file) {
    if (Exists(file) || (!Exists(WithSuffix(file, "-wal")) && !Exists(WithSuffix(file, "-shm")))) return;
    fs::path aside;
    std::error_code error;
    std::string prefix = file.filename().string() + kDamagedInfix;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), error)) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || name.ends_with("-wal") || name.ends_with("-shm")) continue;
        if (Exists(WithSuffix(entry.path(), "-wal"))) continue;
        if (aside.empty() || entry.path() > aside) aside = entry.path();
    }
    if (!Exists(WithSuffix(file, "-wal"))) {
        fs::remove(WithSuffix(file, "-shm"), error);
        return;
    }
    MoveCompanions(file, aside.empty() ? FreshAsideName(file) : aside);
}

// Copies the backup into place through a temporary name, synced before the rename, so a
// crash or power cut here leaves either no file (the next start restores again: the backup
// is untouched) or the whole copy.
bool RestoreBackup(const fs::path& backupFile, const fs::path& file, std::string& problem) {
    if (!Exists(backupFile)) {
        problem = "no backup";
        return false;
    }
    if (!PrefsDatabase::IsSound(backupFile, problem)) {
        problem = "the backup is unusable too: " + problem;
        return false;
    }
    fs::path temporary = WithSuffix(file, PrefsRecovery::kRestoringSuffix);
    std::error_code error;
    fs::copy_file(backupFile, temporary, fs::copy_options::overwrite_existing, error);
    if (!error && !SyncToDisk(temporary)) error = std::make_error_code(std::errc::io_error);
    if (!error) fs::rename(temporary, file, error);
    if (error) {
        fs::remove(temporary, error);
        problem = "cannot copy the backup: " + error.message();
        return false;
    }
    SyncToDisk(file.parent_path());
    return true;
}

// The file was missing or empty while a backup lies beside it: a file lost outside the game
// or a repair cut short. The backup holds the progress.
std::unique_ptr<PrefsDatabase> ReplaceEmpty(PrefsDatabase::OpenResult opened, bool existed, const fs::path& file,
                                            const fs::path& backupFile) {
    std::string what = "Preferences store \"" + file.string() + "\" was " + (existed ? "empty" : "missing");
    std::string problem;
    if (!PrefsDatabase::IsSound(backupFile, problem)) {
        Log::Warning(what + " and its backup is unusable (" + problem + "); started from defaults");
        return std::move(opened.database);
    }
    opened.database.reset();
    if (!RestoreBackup(backupFile, file, problem)) {
        Log::Warning(what + "; the backup could not be restored (" + problem + "); started from defaults");
        return PrefsDatabase::Open(file).database;
    }
    opened = PrefsDatabase::Open(file);
    Log::Warning(what + "; restored the backup \"" + backupFile.filename().string() + "\"");
    return std::move(opened.database);
}

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsRecovery::Open(const fs::path& file, const fs::path& backupFile) {
    FinishMovingAside(file);
    // A copy cut short; the backup it came from is still there.
    std::error_code error;
    fs::remove(WithSuffix(file, kRestoringSuffix), error);
    bool existed = Exists(file);

    PrefsDatabase::OpenResult opened = PrefsDatabase::Open(file);
    if (opened.database) {
        if (!opened.empty || opened.database->ReadOnly() || !Exists(backupFile)) return std::move(opened.database);
        return ReplaceEmpty(std::move(opened), existed, file, backupFile);
    }
    if (opened.failure == PrefsOpenFailure::Unavailable) {
        Log::Error("Preferences store \"" + file.string() + "\" cannot be opened (" + opened.problem +
                   "); progress is kept in memory only this run");
        return nullptr;
    }

    std::string damage = opened.problem;
    fs::path aside = MoveAside(file, error);
    if (error) {
        Log::Error("Preferences store \"" + file.string() + "\" is damaged (" + damage +
                   ") and cannot be moved aside (" + error.message() +
                   "); progress is kept in memory only this run");
        return nullptr;
    }
    std::string backupProblem;
    bool restored = RestoreBackup(backupFile, file, backupProblem);
    if (restored) {
        opened = PrefsDatabase::Open(file);
        restored = opened.database != nullptr;
        if (!restored) backupProblem = "the restored backup does not open: " + opened.problem;
    }
    if (!restored) {
        fs::remove(file, error);
        opened = PrefsDatabase::Open(file);
    }
    std::string outcome = restored ? "restored the backup \"" + backupFile.filename().string() + "\""
                          : opened.database ? "started from defaults (" + backupProblem + ")"
                                            : "kept progress in memory only (" + opened.problem + ")";
    Log::Warning("Preferences store \"" + file.string() + "\" was damaged (" + damage +
                 "); moved it aside as \"" + aside.filename().string() + "\" and " + outcome);
    return std::move(opened.database);
}

}  // namespace engine
