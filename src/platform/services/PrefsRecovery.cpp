#include "platform/services/PrefsRecovery.h"

#include <chrono>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/services/PrefsDatabase.h"
#include "platform/services/UtcTime.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

// Moves the file and its WAL companions under one fresh "damaged" name; returns that name.
fs::path MoveAside(const fs::path& file, std::error_code& error) {
    std::string stamp = ".damaged-" + UtcTime::Compact(std::chrono::system_clock::now());
    fs::path aside = WithSuffix(file, stamp);
    for (int copy = 2; fs::exists(aside) || fs::exists(WithSuffix(aside, "-wal")); ++copy) {
        aside = WithSuffix(file, stamp + "-" + std::to_string(copy));
    }
    fs::rename(file, aside, error);
    for (const char* companion : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(WithSuffix(file, companion), ignored)) {
            fs::rename(WithSuffix(file, companion), WithSuffix(aside, companion), ignored);
        }
    }
    return aside;
}

// Copies the backup into place through a temporary name, so a crash here leaves either
// no file (a fresh start next time, with the backup still there) or the whole copy.
bool RestoreBackup(const fs::path& backupFile, const fs::path& file, std::string& problem) {
    if (!fs::exists(backupFile)) {
        problem = "no backup";
        return false;
    }
    if (!PrefsDatabase::IsSound(backupFile, problem)) {
        problem = "the backup is unusable too: " + problem;
        return false;
    }
    fs::path temporary = WithSuffix(file, ".restoring");
    std::error_code error;
    fs::copy_file(backupFile, temporary, fs::copy_options::overwrite_existing, error);
    if (!error) fs::rename(temporary, file, error);
    if (error) {
        fs::remove(temporary, error);
        problem = "cannot copy the backup: " + error.message();
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsRecovery::Open(const fs::path& file, const fs::path& backupFile) {
    PrefsDatabase::OpenResult opened = PrefsDatabase::Open(file);
    if (opened.database) return std::move(opened.database);
    if (opened.failure == PrefsOpenFailure::Unavailable) {
        Log::Error("Preferences store \"" + file.string() + "\" cannot be opened (" + opened.problem +
                   "); progress is kept in memory only this run");
        return nullptr;
    }

    std::string damage = opened.problem;
    std::error_code error;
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
