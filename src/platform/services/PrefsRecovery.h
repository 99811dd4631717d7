#pragma once
#include <filesystem>
#include <memory>

namespace engine {

class PrefsDatabase;

// Opens the preferences file in a data folder, dealing with what a crash, a full disk
// or a hand edit can leave behind. A damaged file is moved aside with its -wal and -shm
// as "<file>.damaged-<UTC time>" and replaced by the last good backup, or by an empty
// store; a missing or empty file beside a backup is replaced by the backup. Every step
// can be cut short by a crash: the next start finishes it. Logs one line for whatever went
// wrong; returns null when the folder refuses us (the store then keeps its values in
// memory only). Main thread, at start-up.
class PrefsRecovery {
public:
    // The backup's copy is written under this suffix, then renamed into place.
    static constexpr const char* kRestoringSuffix = ".restoring";

    static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& file,
                                               const std::filesystem::path& backupFile);
};

}  // namespace engine
