// The saved-keys store as a start finds it: the database file, its -wal, the backup and a
// repair's half-made copy, each present or not and holding any bytes. The store must open
// (or fall back to memory), and once open, nothing it read and nothing written after is lost
// across a close and a reopen.
//
// Input: a byte of flags (bit i: file i is present), then the files' bytes in that order,
// separated by the marker below.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/ScratchFolder.h"
#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"
#include "platform/services/PrefsRecovery.h"
#include "platform/services/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMarker = "\xff\xfe-next-file-\xfe\xff";

const fs::path& Folder() {
    static app::ScratchFolder folder;
    static std::string error;
    static const fs::path path = folder.Create("blockwreck-fuzz-prefs", error);
    return path;
}

void Empty(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const fs::path& folder = Folder();
    if (folder.empty()) std::abort();
    Empty(folder);
    const std::string file = engine::PrefsStore::kFileName;
    const std::string names[] = {file, file + "-wal", engine::PrefsStore::kBackupFileName,
                                 file + engine::PrefsRecovery::kRestoringSuffix};
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    size_t at = 0;
    for (size_t i = 0; i < std::size(names); ++i) {
        size_t end = rest.find(kMarker, at);
        if (end == std::string_view::npos) end = rest.size();
        if (data[0] & (1u << i)) {
            std::ofstream(folder / names[i], std::ios::binary).write(rest.data() + at, static_cast<std::streamsize>(end - at));
        }
        at = std::min(rest.size(), end + kMarker.size());
    }
    engine::LogMute quiet;
    std::vector<std::pair<std::string, int>> before;
    {
        engine::DataFolder dataFolder(folder.string());
        engine::PrefsStore store(dataFolder);
        before = store.Keys();
        for (const auto& [key, value] : before) {
            if (store.GetInt(key, value ^ 1) != value) std::abort();
        }
        if (!store.Persistent()) return 0;
        store.SetInt("FuzzProbe", 12345);
        store.EndFrame();
        store.Commit();
        if (!store.Sync() || !store.Backup()) std::abort();
    }
    engine::DataFolder dataFolder(folder.string());
    engine::PrefsStore store(dataFolder);
    if (!store.Persistent() || store.GetInt("FuzzProbe") != 12345) std::abort();
    for (const auto& [key, value] : before) {
        if (key != "FuzzProbe" && store.GetInt(key, value ^ 1) != value) std::abort();
    }
    return 0;
}
