/*
 * Plays a run inside the test process: Play empties the run's folder, points the data folder and
 * the report into it, and collects exit code, output and report.
 */
#include "app/MatchRun.h"

#include <fstream>
#include <sstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/GameRunner.h"

namespace app_test {

std::filesystem::path MatchRun::Folder(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) / ("blockwreck-" + name + "-" + std::to_string(::getpid()));
}

std::shared_ptr<void> MatchRun::RemovedLater(std::filesystem::path folder) {
    // A shared_ptr calls its deleter even for a null pointer, so the handle needs no object. The
    // error code keeps a failed removal from throwing inside the deleter.
    return std::shared_ptr<void>(nullptr, [folder = std::move(folder)](void*) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
}

MatchRun MatchRun::Play(std::vector<std::string> args, const std::string& name) {
    const std::filesystem::path folder = Folder(name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path reportPath = folder / "report.json";
    args.insert(args.end(), {"--data-dir", (folder / "data").string(), "--report", reportPath.string()});
    const app::CommandLine commandLine = app::CommandLine::Parse(args);
    MatchRun run;
    // Set before the early return, so a refused command line, which leaves exitCode at -1, has its
    // folder removed too.
    run.cleanup = RemovedLater(folder);
    if (!commandLine.error.empty()) {
        run.output = commandLine.error;
        return run;
    }
    std::ostringstream out, err;
    run.exitCode = app::RunGame(commandLine, out, err);
    run.output = out.str() + err.str();
    std::ifstream in(reportPath);
    run.reportWritten = in.good();
    if (run.reportWritten) {
        std::ostringstream text;
        text << in.rdbuf();
        run.report = text.str();
    }
    return run;
}

}  // namespace app_test
