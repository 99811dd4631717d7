#pragma once
#include <atomic>

struct sqlite3_vfs;

namespace engine::test {

// Installs itself as SQLite's default file system while alive and forwards to the real
// one, except that writes, truncations and syncs fail with "disk full" while Fail(true),
// and that files open for reading only, as in a read-only folder, while ReadOnly(true)
// (which works where permission bits do not, as for root).
// Every connection opened through it must be closed before it goes away.
class FailingDiskVfs {
public:
    FailingDiskVfs();
    ~FailingDiskVfs();
    FailingDiskVfs(const FailingDiskVfs&) = delete;
    FailingDiskVfs& operator=(const FailingDiskVfs&) = delete;

    // Safe to call while another thread writes.
    void Fail(bool failing) { failing_.store(failing); }
    static bool Failing();
    static bool ReadOnlyNow();
    // For connections opened after the call.
    void ReadOnly(bool readOnly) { readOnly_.store(readOnly); }

private:
    static std::atomic<bool> failing_;
    static std::atomic<bool> readOnly_;
    sqlite3_vfs* real_;
};

}  // namespace engine::test
