#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace app_test {

// A whole `blockwreck` match run in-process, in a fresh data folder: its exit code, what it
// printed and the report it wrote (empty when it wrote none). The report stays text, so only
// the tests that read it pay for a JSON parser.
struct MatchRun {
    int exitCode = -1;
    std::string output;
    std::string report;
    bool reportWritten = false;
    // Removes the run's folder when the last copy of the run goes.
    std::shared_ptr<void> cleanup;

    // `args` are the command line after the program name; --data-dir and --report are added.
    static MatchRun Play(std::vector<std::string> args, const std::string& name);
    // The run's own folder under the test temp folder, unique to this process (several test
    // binaries may run at once). A forked child has a folder of its own.
    static std::filesystem::path Folder(const std::string& name);
    // Removes `folder` with everything in it when the returned handle's last copy goes.
    static std::shared_ptr<void> RemovedLater(std::filesystem::path folder);
};

}  // namespace app_test
