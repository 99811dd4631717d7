#pragma once
#include <filesystem>
#include <string>

namespace app {

// The data folder's "journal" folder: the journal of the match being played is
// "current.bwj"; a finished one is renamed to "finished-<time>-<process>-<n>.bwj" and a
// damaged one to "damaged-<time>-....bwj". Only the newest few of each are kept.
class JournalFolder {
public:
    static constexpr const char* kFolderName = "journal";
    static constexpr const char* kCurrentName = "current.bwj";
    static constexpr int kKeptFinished = 5;
    static constexpr int kKeptDamaged = 3;

    explicit JournalFolder(std::filesystem::path dataFolder);

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path Current() const { return path_ / kCurrentName; }
    // A new, unused name for a finished journal.
    std::filesystem::path NextFinished() const { return NextName("finished"); }
    // Creates the folder; false when it cannot be.
    bool Make() const;
    // Renames the current journal out of the way as damaged; false when it could not be.
    bool MoveCurrentAside() const;
    // Removes all but the newest kKeptFinished finished and kKeptDamaged damaged journals.
    void Prune() const;

private:
    std::filesystem::path NextName(const std::string& kind) const;

    std::filesystem::path path_;
};

}  // namespace app
