/*
 * Parses the arguments, checks their paths and hands over to the one runner that the mode selects,
 * whose result becomes the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "app/PrefsCommand.h"
#include "app/lab/LabCommand.h"
#include "app/SoundsCommand.h"
#include "app/journal/ReplayRunner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::CommandLine commandLine = app::CommandLine::Parse(args);
    // Paths are checked only after a clean parse, so a parse error is the one reported.
    if (commandLine.error.empty()) commandLine.error = app::CheckPaths(commandLine);
    if (!commandLine.error.empty()) {
        std::cerr << "blockwreck: " << commandLine.error << '\n';
        // A bad command line exits with 2 before any mode starts, with its message on the error
        // stream.
        return 2;
    }
    switch (commandLine.mode) {
        case app::CommandLine::Mode::Help: std::cout << app::CommandLine::Usage(); return 0;
        case app::CommandLine::Mode::Prefs: return app::RunPrefsCommand(commandLine, std::cout, std::cerr);
        case app::CommandLine::Mode::Lab: return app::RunLab(commandLine, std::cout, std::cerr);
        case app::CommandLine::Mode::Sounds: return app::RunSoundsCommand(commandLine, std::cout, std::cerr);
        case app::CommandLine::Mode::Play: return app::RunGame(commandLine, std::cout, std::cerr);
        case app::CommandLine::Mode::Replay: return app::RunReplay(commandLine, std::cout, std::cerr);
    }
    return 0;
}
