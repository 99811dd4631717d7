/*
 * Runs each career in a forked child and gathers the results in the parent, so that a crash costs
 * one career and not the run. A child plays, writes its result to a text file in a scratch folder
 * and exits; the parent reaps it, judges its exit status and only then reads the file. Results are
 * stored by career index, so the reports do not depend on which child finishes first. WriteCareer
 * and ReadCareer share one line format and must change together.
 */
#include "app/lab/LabCommand.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <system_error>
#include <vector>

#include "app/CommandLine.h"
#include "app/ReportFile.h"
#include "app/lab/Career.h"
#include "app/lab/LabReport.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A career as its process hands it back: "ok" or "error TEXT", then a line a match.
void WriteCareer(const fs::path& file, const CareerResult& career) {
    // Without a file the parent finds nothing to read and records the career as having left no
    // readable result.
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) return;
    std::fprintf(f, "%s%s\n", career.error.empty() ? "ok" : "error ", career.error.c_str());
    for (const CareerMatch& m : career.matches) {
        // The number of stuck times comes before the times, which tells the reader how many to
        // expect at the end of the line.
        std::fprintf(f, "%d %d %d %d %d %d %d %d %d %d %d %.4f %d %zu", static_cast<int>(m.result),
                     static_cast<int>(m.endReason), m.level, m.coins, m.energy, m.parts, m.kindLevels[0],
                     m.kindLevels[1], m.kindLevels[2], m.kindLevels[3], m.health, m.seconds, m.stuckBots,
                     m.stuckTimes.size());
        for (double t : m.stuckTimes) std::fprintf(f, " %.2f", t);
        std::fprintf(f, "\n");
    }
    std::fclose(f);
}

// False for a missing or empty file, or for a match line that does not parse; matches read before
// the bad line are left in `career` for the caller to drop.
bool ReadCareer(const fs::path& file, CareerResult& career) {
    std::ifstream in(file);
    std::string line;
    if (!std::getline(in, line)) return false;
    if (line.starts_with("error ")) career.error = line.substr(6);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        CareerMatch m;
        int result = 0, reason = 0;
        size_t times = 0;
        fields >> result >> reason >> m.level >> m.coins >> m.energy >> m.parts;
        for (int& level : m.kindLevels) fields >> level;
        fields >> m.health >> m.seconds >> m.stuckBots >> times;
        // The ranges are checked before the casts below, so no number without an enumerator
        // becomes a MatchResult or EndReason.
        if (!fields || result < 0 || result > 2 || reason < 0 || reason > 3 || times > 64) return false;
        m.result = static_cast<MatchResult>(result);
        m.endReason = static_cast<EndReason>(reason);
        for (size_t i = 0; i < times && fields; ++i) fields >> m.stuckTimes.emplace_back();
        career.matches.push_back(std::move(m));
    }
    return true;
}

// Empty means a normal exit with code 0; a child killed by signal 11 gives "crashed (signal 11)".
std::string HowItEnded(int status) {
    if (WIFSIGNALED(status)) return "crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) return "exited with code " + std::to_string(WEXITSTATUS(status));
    return {};
}

}  // namespace

int RunLab(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
    const fs::path folder = commandLine.out;
    std::error_code ec;
    fs::create_directories(folder, ec);
    ReportFile json, html;
    std::string error;
    // Both reports are opened before any career is played, so an unwritable folder ends the run at
    // once instead of after all the work.
    if (!json.Open(folder / "lab.json", error) || !html.Open(folder / "lab.html", error)) {
        err << "blockwreck: " << error << '\n';
        return 2;
    }
    // The process id keeps two runs that share an out folder from using the same scratch files.
    const fs::path scratch = folder / (".careers-" + std::to_string(::getpid()));
    fs::create_directories(scratch, ec);

    const int careers = commandLine.labCareers;
    std::vector<CareerResult> results(static_cast<size_t>(careers));
    std::map<pid_t, int> running;
    int next = 0, finished = 0;
    // Flushed before forking, so no child starts with a copy of pending output.
    out.flush();
    while (next < careers || !running.empty()) {
        while (static_cast<int>(running.size()) < commandLine.labJobs && next < careers) {
            const int index = next++;
            // With a base seed of 100, career 3 plays seed 103.
            const uint32_t seed = commandLine.seed + static_cast<uint32_t>(index);
            results[index].seed = seed;
            const pid_t pid = ::fork();
            // The child must leave through _exit: returning would carry it on into the parent's
            // loop, and a normal exit would run exit handlers and flush stdio buffers copied from
            // the parent.
            if (pid == 0) {
                const fs::path data = scratch / ("data-" + std::to_string(index));
                WriteCareer(scratch / (std::to_string(index) + ".txt"), Career::Play(seed, commandLine.matches, data));
                std::error_code ignored;
                fs::remove_all(data, ignored);
                ::_exit(0);
            }
            if (pid < 0) {
                results[index].error = "could not start its process";
                continue;
            }
            running[pid] = index;
        }
        // Reached when every fork of this round failed; there is no child to wait for.
        if (running.empty()) continue;
        int status = 0;
        // Waits for whichever child ends first, which frees its slot for the next career.
        const pid_t pid = ::waitpid(-1, &status, 0);
        const auto found = running.find(pid);
        if (found == running.end()) continue;
        CareerResult& career = results[found->second];
        const fs::path file = scratch / (std::to_string(found->second) + ".txt");
        running.erase(found);
        std::string ended = HowItEnded(status);
        if (ended.empty() && !ReadCareer(file, career)) ended = "left no readable result";
        if (!ended.empty()) {
            // A broken process loses its matches, as they may be half read; a career that reported
            // its own error in the file keeps those it finished.
            career.matches.clear();
            career.error = ended;
        }
        if (!career.error.empty()) err << "blockwreck: career with seed " << career.seed << ": " << career.error << '\n';
        // About ten progress lines a run: every 20th career of 200, and every one when there are
        // fewer than 20.
        if (++finished % std::max(1, careers / 10) == 0 || finished == careers)
            out << "lab: " << finished << " of " << careers << " careers played" << std::endl;
    }
    fs::remove_all(scratch, ec);

    if (!json.Commit(LabReport::Json(commandLine.seed, results), error) ||
        !html.Commit(LabReport::Html(commandLine.seed, results), error)) {
        err << "blockwreck: " << error << '\n';
        return 2;
    }
    out << LabReport::Table(results) << "wrote " << (folder / "lab.json").string() << " and "
        << (folder / "lab.html").string() << '\n';
    return 0;
}

}  // namespace app
