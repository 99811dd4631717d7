#pragma once
#include <filesystem>
#include <memory>

namespace engine {

class PrefsDatabase;

// Opens the preferences file in a data folder, dealing with what a crash, a full disk
// or a hand edit can leave behind. A damaged file is moved aside with its -wal and -shm
// as "<file>.damaged-<UTC time>" and replaced by the last good backup, or by an empty
// store. Logs one line for whatever went wrong; returns null when the folder refuses
// us (the store then keeps its values in memory only). Main thread, at start-up.
class PrefsRecovery {
public:
    static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& file,
                                               const std::filesystem::path& backupFile);
};

}  // namespace engine
