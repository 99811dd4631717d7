/*
 * Builds unused journal names and clears out old files by the order of those names. Make and
 * MoveCurrentAside report success by looking at the disk afterwards, not by the result of the
 * operation itself.
 */
#include "app/journal/JournalFolder.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <vector>

#include "platform/services/UtcTime.h"

namespace app {
namespace {

// Names start with the time, so sorting them sorts by age.
void KeepNewest(const std::filesystem::path& folder, const std::string& prefix, int kept) {
    std::error_code ec;
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Other files, the current journal among them, lack the prefix and are left alone.
        if (name.starts_with(prefix + "-") && name.ends_with(".bwj")) found.push_back(entry.path());
    }
    if (static_cast<int>(found.size()) <= kept) return;
    std::sort(found.begin(), found.end());
    // With 7 found and 5 kept, indexes 0 and 1 are removed, the two that sort first.
    for (size_t i = 0; i + static_cast<size_t>(kept) < found.size(); ++i) std::filesystem::remove(found[i], ec);
}

// Keeps text order equal to number order: 9 and 10 become 000009 and 000010, while unpadded "10"
// would sort before "9".
std::string Padded(int n) {
    std::string digits = std::to_string(n);
    return std::string(digits.size() < 6 ? 6 - digits.size() : 0, '0') + digits;
}

}  // namespace

JournalFolder::JournalFolder(std::filesystem::path dataFolder) : path_(std::move(dataFolder) / kFolderName) {}

bool JournalFolder::Make() const {
    std::error_code ec;
    std::filesystem::create_directories(path_, ec);
    return std::filesystem::is_directory(path_, ec);
}

std::filesystem::path JournalFolder::NextName(const std::string& kind) const {
    // Shared by all JournalFolder objects in the process, so names made within the same second
    // still differ.
    static int counter = 0;
    const std::string stamp = engine::UtcTime::Compact(std::chrono::system_clock::now());
    std::error_code ec;
    for (;;) {
        std::filesystem::path candidate =
            path_ / (kind + "-" + stamp + "-" + std::to_string(::getpid()) + "-" + Padded(++counter) + ".bwj");
        if (!std::filesystem::exists(candidate, ec)) return candidate;
    }
}

bool JournalFolder::MoveCurrentAside() const {
    std::error_code ec;
    std::filesystem::rename(Current(), NextName("damaged"), ec);
    // When renaming fails the journal is deleted, as freeing the name matters more than keeping
    // the damaged data.
    if (ec) std::filesystem::remove_all(Current(), ec);
    Prune();
    return !std::filesystem::exists(Current(), ec);
}

void JournalFolder::Prune() const {
    KeepNewest(path_, "finished", kKeptFinished);
    KeepNewest(path_, "damaged", kKeptDamaged);
}

}  // namespace app
