#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>

struct sqlite3_vfs;

namespace engine::test {

// Installs itself as SQLite's default file system while alive and forwards to the real one,
// remembering, for the files in one folder, what was written since each file's last sync.
// PowerCutImage writes what a power cut at this moment could leave on the disk: the synced
// content, with each unsynced 512-byte sector write and an unsynced change of size kept or
// lost at random. A truncation is lost or kept whole, as a file system's metadata is: a
// file whose truncation is lost has its synced content back. A file renamed or left untouched by SQLite counts as on the disk: the engine
// syncs its own files itself. Every connection must be closed before it goes away.
class PowerCutVfs {
public:
    explicit PowerCutVfs(std::filesystem::path folder);
    ~PowerCutVfs();
    PowerCutVfs(const PowerCutVfs&) = delete;
    PowerCutVfs& operator=(const PowerCutVfs&) = delete;

    // Called before each write, truncation and sync of a watched file, on the thread doing
    // it, with the operation's number (counted from 0).
    void OnOperation(std::function<void(uint64_t operation)> hook);
    // Writes the folder as a power cut now could leave it into `image` (created). With
    // `loseAll`, every unsynced change is lost; otherwise `seed` picks. Safe from the hook.
    void PowerCutImage(const std::filesystem::path& image, uint64_t seed, bool loseAll);

    static constexpr int64_t kSector = 512;

private:
    struct OldSector {
        std::string content;  // as at the last sync
        bool written = false;  // false: only cut off by a truncation since
    };
    struct FileState {
        int64_t syncedSize = 0;
        std::map<int64_t, OldSector> oldSectors;  // by sector index
    };
    friend struct PowerCutShim;

    bool Watched(const std::string& path) const;
    // `written`: the range is about to be written (else cut off by a truncation).
    void BeforeChange(const std::string& path, int64_t from, int64_t to, bool written);
    void Synced(const std::string& path);

    std::string folder_;
    sqlite3_vfs* real_;
    std::mutex mutex_;
    std::map<std::string, FileState> files_;  // guarded by mutex_
    uint64_t operations_ = 0;                 // guarded by mutex_
    std::function<void(uint64_t)> hook_;  // guarded by mutex_
};

}  // namespace engine::test
