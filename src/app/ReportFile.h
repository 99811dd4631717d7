#pragma once
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace app {

// A report written all at once or not at all: Open creates a temporary file next to the
// target (so a bad path fails before a long run starts), Commit writes the text and renames
// it over the target. A report never committed leaves nothing behind.
class ReportFile {
public:
    ReportFile() = default;
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // False with `error` set when the temporary file cannot be created.
    bool Open(const std::filesystem::path& path, std::string& error);
    // False with `error` set when writing or renaming fails; the target is then untouched.
    bool Commit(std::string_view text, std::string& error);

private:
    void Discard();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
};

}  // namespace app
