/*
 * Makes a uniquely named folder and removes it recursively on destruction; path_ is set only after
 * mkdtemp succeeds, so an empty path means nothing to delete.
 */
#include "app/ScratchFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace app {

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

const std::filesystem::path& ScratchFolder::Create(const std::string& prefix, std::string& error) {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder: " + ec.message();
        return path_;
    }
    // mkdtemp replaces the six X characters in this very string, which afterwards holds the real
    // name.
    std::string pattern = (temp / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        error = "cannot make a folder in " + temp.string() + ": " + std::strerror(errno);
        return path_;
    }
    path_ = pattern;
    return path_;
}

}  // namespace app
