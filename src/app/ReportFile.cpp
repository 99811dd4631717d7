/*
 * Keeps a report in a temporary file beside its target and renames it into place once the whole
 * text is on disk. Open must succeed before Commit can write. Discard closes and removes whatever
 * is pending; the destructor, a new Open and a failed Commit all go through it.
 */
#include "app/ReportFile.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <unistd.h>

namespace app {

ReportFile::~ReportFile() { Discard(); }

bool ReportFile::Open(const std::filesystem::path& path, std::string& error) {
    Discard();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot write the report '" + path.string() + "': it is a directory";
        return false;
    }
    target_ = path;
    temporary_ = path;
    // The process id keeps two processes writing the same report apart: in process 4242, r.txt
    // becomes r.txt.partial-4242.
    temporary_ += ".partial-" + std::to_string(::getpid());
    file_ = std::fopen(temporary_.c_str(), "wbx");
    if (!file_) {
        error = "cannot write the report '" + path.string() + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

bool ReportFile::Commit(std::string_view text, std::string& error) {
    if (!file_) {
        error = "the report file was not opened";
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
    // fflush hands stdio's buffer to the system before fsync pushes it to the disk.
    const bool flushed = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    const int writeErrno = errno;
    const bool closed = std::fclose(file_) == 0;
    // fclose ends the stream even when it fails, so Discard must not see the pointer again.
    file_ = nullptr;
    if (!written || !flushed || !closed) {
        error = "cannot write the report '" + target_.string() + "': " + std::strerror(writeErrno);
        Discard();
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary_, target_, ec);
    if (ec) {
        error = "cannot write the report '" + target_.string() + "': " + ec.message();
        Discard();
        return false;
    }
    temporary_.clear();
    return true;
}

void ReportFile::Discard() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        std::error_code ec;
        std::filesystem::remove(temporary_, ec);
        temporary_.clear();
    }
}

}  // namespace app
