#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/services/DataFile.h"

namespace engine {

// The player's data folder: preferences, analytics and the save file live here.
// File names are relative to the folder; a name that would leave it ("..", an absolute
// path elsewhere) is refused with a logged error. Every failure is logged once as an
// error and reported by the return value; nothing throws. Main thread only.
class DataFolder {
public:
    // The folder used when no override is given: $XDG_DATA_HOME/blockwreck, else
    // $HOME/.local/share/blockwreck. Empty when neither variable gives an absolute path.
    static std::filesystem::path Resolve(const std::filesystem::path& overridePath = {});

    // Resolves (override wins, e.g. --data-dir) and creates the folder. A folder that
    // cannot be created logs one error and is neither usable nor readable; one that exists
    // but cannot be written logs one warning and is readable only.
    explicit DataFolder(const std::filesystem::path& overridePath = {});

    const std::filesystem::path& Path() const { return path_; }
    // Files can be written here.
    bool Usable() const { return usable_; }
    // What is here can be read (true whenever Usable()).
    bool Readable() const { return readable_; }

    // The full path of a file inside the folder, or nothing (logged) for a name that escapes.
    std::optional<std::filesystem::path> Locate(std::string_view name) const;

    bool Exists(std::string_view name) const;
    // Creates an empty file, replacing any existing one.
    bool Create(std::string_view name) const;
    // Opens an existing file for reading; the handle is closed on failure.
    DataFile Open(std::string_view name) const;
    bool Delete(std::string_view name) const;

private:
    std::filesystem::path path_;
    bool usable_ = false;
    bool readable_ = false;
};

}  // namespace engine
