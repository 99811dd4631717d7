/*
 * Chooses the data folder once, at construction, finds out whether it can be read and written, and
 * then turns file names into paths inside it. Exists, Create, Open and Delete first pass their
 * name through Locate, which logs and returns nothing for an unreadable folder or a name that
 * leads outside, so no system call is made for those. The system calls report through errno, which
 * ends up in the log line next to the quoted path.
 */
#include "platform/services/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppFolder = "blockwreck";

fs::path AbsoluteFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    // A relative value counts as unset, and so does an empty one, whose first character is the
    // terminator.
    if (value == nullptr || value[0] != '/') return {};
    return fs::path(value);
}

// Creating and removing a file is the only honest test: permission bits say nothing
// for root, and a read-only mount only shows itself on a write.
bool CanWriteInto(const fs::path& folder, std::string& problem) {
    // The process id keeps two running instances from removing each other's probe.
    fs::path probe = folder / (".write-probe-" + std::to_string(::getpid()));
    int descriptor = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        problem = std::strerror(errno);
        return false;
    }
    ::close(descriptor);
    ::unlink(probe.c_str());
    return true;
}

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

}  // namespace

fs::path DataFolder::Resolve(const fs::path& overridePath) {
    if (!overridePath.empty()) return fs::absolute(overridePath).lexically_normal();
    if (fs::path xdg = AbsoluteFromEnvironment("XDG_DATA_HOME"); !xdg.empty()) {
        return (xdg / kAppFolder).lexically_normal();
    }
    if (fs::path home = AbsoluteFromEnvironment("HOME"); !home.empty()) {
        return (home / ".local" / "share" / kAppFolder).lexically_normal();
    }
    return {};
}

DataFolder::DataFolder(const fs::path& overridePath) : path_(Resolve(overridePath)) {
    if (path_.empty()) {
        Log::Error("Data folder: neither XDG_DATA_HOME nor HOME is set; nothing is saved this run");
        return;
    }
    std::error_code error;
    // A folder that already exists is no error here, so a read-only one gets as far as the write
    // probe.
    fs::create_directories(path_, error);
    std::string problem;
    if (error) {
        problem = error.message();
    } else if (!CanWriteInto(path_, problem)) {
        // What is saved there can still be read: the player keeps seeing their progress.
        readable_ = true;
        Log::Warning("Data folder " + Quoted(path_) + " can be read but not written (" + problem +
                     "); saved progress is read, but nothing is saved this run");
        return;
    } else {
        usable_ = readable_ = true;
        return;
    }
    Log::Error("Data folder " + Quoted(path_) + " cannot be used (" + problem +
               "); nothing is saved this run");
}

std::optional<fs::path> DataFolder::Locate(std::string_view name) const {
    // A read-only folder still opens its files; writes fail where the file system refuses.
    if (!readable_) {
        Log::Error("Data folder unavailable; cannot use \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    // The check works on the path text alone, so the file need not exist. With path_ "/d", the
    // name "a/../../x" normalizes to "/x", which is "../x" relative to the folder and is refused.
    // An absolute name replaces path_ in the join and passes only if it points back inside.
    fs::path full = (path_ / fs::path(name)).lexically_normal();
    fs::path inside = full.lexically_relative(path_);
    if (name.empty() || inside.empty() || inside == "." || *inside.begin() == "..") {
        Log::Error("Refused file name \"" + std::string(name) + "\": it is not inside the data folder");
        return std::nullopt;
    }
    return full;
}

bool DataFolder::Exists(std::string_view name) const {
    std::optional<fs::path> path = Locate(name);
    std::error_code error;
    // The error_code overload does not throw; a missing file or a directory gives false without a
    // log line.
    return path && fs::is_regular_file(*path, error);
}

bool DataFolder::Create(std::string_view name) const {
    std::optional<fs::path> path = Locate(name);
    if (!path) return false;
    // O_TRUNC empties an existing file, and the local handle closes the new one on return.
    DataFile file(::open(path->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!file.IsOpen()) {
        Log::Error("Cannot create " + Quoted(*path) + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

DataFile DataFolder::Open(std::string_view name) const {
    std::optional<fs::path> path = Locate(name);
    if (!path) return DataFile();
    DataFile file(::open(path->c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen()) Log::Error("Cannot open " + Quoted(*path) + ": " + std::strerror(errno));
    return file;
}

bool DataFolder::Delete(std::string_view name) const {
    std::optional<fs::path> path = Locate(name);
    if (!path) return false;
    // A file that is not there counts as a failure too: it is logged and gives false.
    if (::unlink(path->c_str()) != 0) {
        Log::Error("Cannot delete " + Quoted(*path) + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace engine
