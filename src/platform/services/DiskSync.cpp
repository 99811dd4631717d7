/*
 * Opens a path read-only just to call fsync on it, which serves folders as well as files.
 */
#include "platform/services/DiskSync.h"

#include <fcntl.h>
#include <unistd.h>

namespace engine {

bool SyncToDisk(const std::filesystem::path& path) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

}  // namespace engine
