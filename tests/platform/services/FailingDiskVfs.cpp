/*
 * Puts a thin layer between SQLite and its default file system that can refuse changes on demand.
 * Each open file is a small header with the real file's state behind it; calls arrive at the
 * header's method table and are passed to the real methods. Writes, truncations and syncs first
 * look at an atomic flag, so a failure can begin in the middle of a transaction, while the
 * read-only flag matters when a file is opened. Both flags and the registered table are global, so
 * one instance at a time is supported.
 */
#include "platform/services/FailingDiskVfs.h"

#include <sqlite3.h>

#include <cstring>

namespace engine::test {
namespace {

sqlite3_vfs* realVfs = nullptr;
// Static because SQLite keeps a pointer to it for as long as it is registered.
sqlite3_vfs failingVfs;

// The real file's state follows this header in the same allocation.
struct ShimFile {
    // Must come first: SQLite sees just this part and passes its address back, which is then cast
    // to ShimFile.
    sqlite3_file base;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->Real(); }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); }
// The flag is read on every call, so files that are already open start failing too. Nothing
// reaches the real file then.
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    return FailingDiskVfs::Failing() ? SQLITE_FULL : Real(f)->pMethods->xWrite(Real(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return FailingDiskVfs::Failing() ? SQLITE_IOERR_TRUNCATE : Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return FailingDiskVfs::Failing() ? SQLITE_IOERR_FSYNC : Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); }
int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int CheckReservedLock(sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); }
int FileControl(sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int p, int s, int e, void volatile** m) {
    return Real(f)->pMethods->xShmMap(Real(f), p, s, e, m);
}
int ShmLock(sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); }
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); }
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); }

// Version 3 tells SQLite that the shared-memory methods, which WAL mode uses, and the fetch
// methods are present.
const sqlite3_io_methods kMethods = {3,       Close,    Read,        Write,     Truncate,  Sync,
                                     FileSize, Lock,     Unlock,      CheckReservedLock,   FileControl,
                                     SectorSize, DeviceCharacteristics, ShmMap, ShmLock,   ShmBarrier,
                                     ShmUnmap, Fetch,    Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    ShimFile* shim = reinterpret_cast<ShimFile*>(file);
    // SQLite calls xClose whenever this is set, even after a failed open, so it stays null until
    // the real file has methods of its own.
    shim->base.pMethods = nullptr;
    // What the real file system does when it refuses to open a file for writing.
    if (FailingDiskVfs::ReadOnlyNow() && (flags & SQLITE_OPEN_READWRITE) != 0) {
        // Read-write with create, 2 | 4, becomes read-only, 1; the other flag bits are kept.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int code = realVfs->xOpen(realVfs, name, shim->Real(), flags, outFlags);
    if (shim->Real()->pMethods != nullptr) shim->base.pMethods = &kMethods;
    return code;
}

}  // namespace

std::atomic<bool> FailingDiskVfs::failing_{false};
std::atomic<bool> FailingDiskVfs::readOnly_{false};

bool FailingDiskVfs::Failing() { return failing_.load(); }
bool FailingDiskVfs::ReadOnlyNow() { return readOnly_.load(); }

FailingDiskVfs::FailingDiskVfs() : real_(sqlite3_vfs_find(nullptr)) {
    realVfs = real_;
    // Starts from a copy, so whatever is not replaced below, such as deleting files, goes straight
    // to the real functions.
    failingVfs = *real_;
    failingVfs.zName = "failing-disk";
    // SQLite allocates this many bytes per file: the header plus what the real file system asks
    // for.
    failingVfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + real_->szOsFile;
    failingVfs.xOpen = Open;
    failingVfs.pNext = nullptr;
    sqlite3_vfs_register(&failingVfs, 1);
}

FailingDiskVfs::~FailingDiskVfs() {
    // The flags are static and would otherwise carry over into the next test.
    failing_.store(false);
    readOnly_.store(false);
    // The real one becomes the default again before this one is removed.
    sqlite3_vfs_register(real_, 1);
    sqlite3_vfs_unregister(&failingVfs);
}

}  // namespace engine::test
