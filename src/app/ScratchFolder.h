#pragma once
#include <filesystem>
#include <string>

namespace app {

// A fresh folder in the system's temporary folder, removed with everything in it when this
// goes. Keep it alive longer than whatever writes into it.
class ScratchFolder {
public:
    ScratchFolder() = default;
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    // Makes the folder, named `prefix` and a unique suffix; empty (and `error` set) on failure.
    const std::filesystem::path& Create(const std::string& prefix, std::string& error);
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace app
