#pragma once
#include <filesystem>

namespace engine {

// Flushes a file, or a folder's entries (after a rename), to the disk. False when the
// path cannot be opened or the flush fails.
bool SyncToDisk(const std::filesystem::path& path);

}  // namespace engine
