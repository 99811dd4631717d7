/*
 * Simulates what a disk may hold after the power fails. It sits between SQLite and the real file
 * system, and before a watched file changes it saves the old content of the sectors concerned; a
 * successful sync forgets them, as the data is then taken to be on the disk. An image of the
 * folder is built from the present files by putting back a seeded choice of the unsynced changes.
 * A hook runs before every write, truncation and sync, so a test can cut the power at any of these
 * points.
 */
#include "platform/services/PowerCutVfs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <new>
#include <random>

namespace engine::test {

namespace fs = std::filesystem;

namespace {

// The static callbacks get no object of their own, so they find the instance here. One may exist
// at a time.
PowerCutVfs* active = nullptr;
sqlite3_vfs powerCutVfs;

// Returns -1 when the file is missing, which Open tells apart from an empty file.
int64_t SizeOf(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

}  // namespace

// The real file's state follows this header in the same allocation.
struct PowerCutShim {
    sqlite3_file base;
    std::string* path;  // empty when the file is not watched
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }

    static PowerCutShim* Of(sqlite3_file* f) { return reinterpret_cast<PowerCutShim*>(f); }
    static sqlite3_file* R(sqlite3_file* f) { return Of(f)->Real(); }
    static bool Watched(sqlite3_file* f) { return !Of(f)->path->empty(); }

    // The header owns its path string. It is freed after the real close, the last call SQLite
    // makes on this file.
    static int Close(sqlite3_file* f) {
        int code = R(f)->pMethods->xClose(R(f));
        delete Of(f)->path;
        return code;
    }
    static int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return R(f)->pMethods->xRead(R(f), b, n, o); }
    static int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        // Must come before the real write, since the old bytes are read from the file itself.
        if (Watched(f)) active->BeforeChange(*Of(f)->path, o, o + n, true);
        return R(f)->pMethods->xWrite(R(f), b, n, o);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        // The range is what gets cut off: 12288 bytes truncated to 4096 saves 4096 to 12288. If
        // the file does not shrink, the range is empty.
        if (Watched(f)) active->BeforeChange(*Of(f)->path, size, std::max<int64_t>(size, SizeOf(*Of(f)->path)), false);
        return R(f)->pMethods->xTruncate(R(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) {
        // An empty range saves nothing but still counts as an operation and runs the hook, so the
        // power can fail just before a sync.
        if (Watched(f)) active->BeforeChange(*Of(f)->path, 0, 0, false);
        int code = R(f)->pMethods->xSync(R(f), flags);
        // After a failed sync the changes stay unsynced and can still be lost.
        if (code == SQLITE_OK && Watched(f)) active->Synced(*Of(f)->path);
        return code;
    }
    static int FileSize(sqlite3_file* f, sqlite3_int64* s) { return R(f)->pMethods->xFileSize(R(f), s); }
    static int Lock(sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); }
    static int Unlock(sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); }
    static int CheckReservedLock(sqlite3_file* f, int* r) { return R(f)->pMethods->xCheckReservedLock(R(f), r); }
    static int FileControl(sqlite3_file* f, int op, void* a) { return R(f)->pMethods->xFileControl(R(f), op, a); }
    static int SectorSize(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }
    static int ShmMap(sqlite3_file* f, int p, int s, int e, void volatile** m) {
        return R(f)->pMethods->xShmMap(R(f), p, s, e, m);
    }
    static int ShmLock(sqlite3_file* f, int o, int n, int fl) { return R(f)->pMethods->xShmLock(R(f), o, n, fl); }
    static void ShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
    static int ShmUnmap(sqlite3_file* f, int d) { return R(f)->pMethods->xShmUnmap(R(f), d); }
    static int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
        return R(f)->pMethods->xFetch(R(f), o, n, p);
    }
    static int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return R(f)->pMethods->xUnfetch(R(f), o, p); }

    static const sqlite3_io_methods kMethods;

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        PowerCutShim* shim = Of(file);
        shim->base.pMethods = nullptr;
        std::string path = name != nullptr ? name : "";
        bool watched = active->Watched(path);
        if (watched) {
            std::lock_guard lock(active->mutex_);
            // Measured before the real open, which may create the file.
            int64_t size = SizeOf(path);
            // A new file starts empty on the disk too; its name is taken to be there.
            if (size < 0) active->files_[path] = {};
            else active->files_.try_emplace(path, PowerCutVfs::FileState{size, {}});
        }
        int code = active->real_->xOpen(active->real_, name, shim->Real(), flags, outFlags);
        // Without methods SQLite makes no xClose call, and the string would leak.
        if (shim->Real()->pMethods != nullptr) {
            shim->path = new std::string(watched ? path : "");
            shim->base.pMethods = &kMethods;
        }
        return code;
    }
    static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
        int code = active->real_->xDelete(active->real_, name, syncDir);
        std::lock_guard lock(active->mutex_);
        // A deletion counts as lasting at once: the record goes, and a later file of this name
        // starts afresh.
        active->files_.erase(name);
        return code;
    }
};

const sqlite3_io_methods PowerCutShim::kMethods = {
    3,           Close,      Read,   Write,   Truncate,   Sync,     FileSize, Lock,  Unlock, CheckReservedLock,
    FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};

// The closing slash keeps a folder /tmp/a from also matching files in /tmp/ab.
PowerCutVfs::PowerCutVfs(fs::path folder) : folder_(folder.string() + "/"), real_(sqlite3_vfs_find(nullptr)) {
    // Set before registering, as the callbacks use it from the first open on.
    active = this;
    powerCutVfs = *real_;
    powerCutVfs.zName = "power-cut";
    powerCutVfs.szOsFile = static_cast<int>(sizeof(PowerCutShim)) + real_->szOsFile;
    powerCutVfs.xOpen = PowerCutShim::Open;
    powerCutVfs.xDelete = PowerCutShim::Delete;
    powerCutVfs.pNext = nullptr;
    sqlite3_vfs_register(&powerCutVfs, 1);
}

PowerCutVfs::~PowerCutVfs() {
    sqlite3_vfs_register(real_, 1);
    sqlite3_vfs_unregister(&powerCutVfs);
    // Cleared last; connections must be closed by now, because their callbacks would use it.
    active = nullptr;
}

void PowerCutVfs::OnOperation(std::function<void(uint64_t)> hook) {
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
}

bool PowerCutVfs::Watched(const std::string& path) const { return path.starts_with(folder_); }

// Numbers the operation, runs the hook, then saves every sector that the bytes from `from` up to
// but not including `to` touch. `written` tells new data from a mere cut.
void PowerCutVfs::BeforeChange(const std::string& path, int64_t from, int64_t to, bool written) {
    uint64_t operation;
    std::function<void(uint64_t)> hook;
    {
        std::lock_guard lock(mutex_);
        operation = operations_++;
        hook = hook_;
    }
    // Called on a copy and without the lock, so the hook may itself take a PowerCutImage, which
    // locks the same mutex.
    if (hook) hook(operation);
    if (to <= from) return;
    std::lock_guard lock(mutex_);
    FileState& state = files_[path];
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // With sectors of 512 bytes, a change from 100 to 1100 would touch sectors 0 to 2; the - 1
    // keeps an end on a boundary from adding one more.
    for (int64_t sector = from / kSector; sector <= (to - 1) / kSector; ++sector) {
        auto known = state.oldSectors.find(sector);
        // The first content saved since the last sync is the one on the disk, so later changes do
        // not replace it. Once written, a sector stays marked as written.
        if (known != state.oldSectors.end()) {
            known->second.written = known->second.written || written;
            continue;
        }
        std::string old(kSector, '\0');
        ssize_t got = descriptor >= 0 ? ::pread(descriptor, old.data(), kSector, sector * kSector) : 0;
        // Shortened to what was there: a sector across the end of the file is partial, one beyond
        // it empty.
        old.resize(static_cast<size_t>(std::max<ssize_t>(got, 0)));
        state.oldSectors.emplace(sector, OldSector{std::move(old), written});
    }
    if (descriptor >= 0) ::close(descriptor);
}

void PowerCutVfs::Synced(const std::string& path) {
    std::lock_guard lock(mutex_);
    FileState& state = files_[path];
    state.syncedSize = SizeOf(path);
    state.oldSectors.clear();
}

// Writes to `image` the folder as a power cut might leave it. The same seed, paths and changes
// give the same result; loseAll drops every unsynced change.
void PowerCutVfs::PowerCutImage(const fs::path& image, uint64_t seed, bool loseAll) {
    std::lock_guard lock(mutex_);
    fs::create_directories(image);
    for (const auto& entry : fs::directory_iterator(folder_)) {
        std::string path = entry.path().string();
        // The wal-index is rebuilt by the first connection after a restart.
        if (!entry.is_regular_file() || path.ends_with("-shm")) continue;
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto state = files_.find(path);
        if (state != files_.end()) {
            // Mixing in the path gives files of one image different draws.
            std::mt19937_64 random(seed ^ std::hash<std::string>{}(path));
            auto lost = [&] { return loseAll || (random() & 1) != 0; };
            // The size is lost or kept on its own, apart from the data.
            int64_t size = lost() ? state->second.syncedSize : static_cast<int64_t>(bytes.size());
            // The file is shorter now than at its last sync, and that cut is being undone.
            const bool truncationLost = size > static_cast<int64_t>(bytes.size());
            // Kept at the larger of both sizes while sectors are put back, then cut to the chosen
            // size below.
            bytes.resize(static_cast<size_t>(std::max<int64_t>(size, static_cast<int64_t>(bytes.size()))), '\0');
            for (const auto& [sector, old] : state->second.oldSectors) {
                // A written sector is lost by its own draw. One that was merely cut off comes back
                // exactly when the truncation is lost.
                if (old.written ? !lost() : !truncationLost) continue;
                size_t at = static_cast<size_t>(sector * kSector);
                if (at >= bytes.size()) continue;
                std::string restored = old.content;
                // Missing old bytes become zeros, so a file that grew can keep its new size and
                // yet have zeros where the new data was.
                restored.resize(std::min<size_t>(kSector, bytes.size() - at), '\0');
                bytes.replace(at, restored.size(), restored);
            }
            bytes.resize(static_cast<size_t>(size));
        }
        std::ofstream(image / entry.path().filename(), std::ios::binary) << bytes;
    }
}

}  // namespace engine::test
