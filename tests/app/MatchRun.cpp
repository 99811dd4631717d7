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

MatchRun MatchRun::Play(std::vector<std::string> args, const std::string& name) {
    const std::filesystem::path folder = Folder(name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path reportPath = folder / "report.json";
    args.insert(args.end(), {"--data-dir", (folder / "data").string(), "--report", reportPath.string()});
    const app::CommandLine commandLine = app::CommandLine::Parse(args);
    MatchRun run;
    if (!commandLine.error.empty()) {
        run.output = commandLine.error;
        return run;
    }
    std::ostringstream out;
    run.exitCode = app::RunGame(commandLine, out);
    run.output = out.str();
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
