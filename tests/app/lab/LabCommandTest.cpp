/*
 * Runs the lab command inside the test process, from argument parsing to the files it writes, and
 * judges it by exit code, error text and output folder. A helper folds parse failures and run
 * failures into one result, so the tests need not know which stage refused the arguments. One test
 * compares two whole runs for the same seed, the other goes through a table of bad arguments.
 */
#include "app/lab/LabCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/CommandLine.h"

namespace {

namespace fs = std::filesystem;

// The process id keeps test processes running side by side apart. Ids come round again, so the
// tests also clear the folder before they use it.
fs::path Folder(const std::string& name) {
    return fs::path(::testing::TempDir()) / ("blockwreck-lab-" + name + "-" + std::to_string(::getpid()));
}

int Lab(std::vector<std::string> args, std::string* errors = nullptr) {
    args.insert(args.begin(), "lab");
    const app::CommandLine commandLine = app::CommandLine::Parse(args);
    // A parse error ends here with code 2 and the lab never starts.
    if (!commandLine.error.empty()) {
        if (errors) *errors = commandLine.error;
        return 2;
    }
    std::ostringstream out, err;
    const int rc = app::RunLab(commandLine, out, err);
    if (errors) *errors = err.str();
    return rc;
}

TEST(LabCommand, AShortLabWritesEveryMatchAndRepeatsForItsSeed) {
    const fs::path folder = Folder("short");
    fs::remove_all(folder);
    std::vector<nlohmann::json> runs;
    for (const char* run : {"a", "b"}) {
        const fs::path out = folder / run;
        // Two jobs are asked for, so the equality checked at the end also demands that the result
        // does not depend on how the jobs are scheduled.
        ASSERT_EQ(Lab({"--careers", "2", "--matches", "2", "--jobs", "2", "--seed", "5", "--out", out.string()}), 0);
        std::ifstream in(out / "lab.json");
        // With exceptions turned off, a missing or broken file gives a discarded value, which the
        // assertion below reports instead of a throw.
        runs.push_back(nlohmann::json::parse(in, nullptr, false));
        ASSERT_FALSE(runs.back().is_discarded());
        std::ifstream page(out / "lab.html");
        const std::string html((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
        EXPECT_NE(html.find("<svg"), std::string::npos);
        // This rejects the bare text anywhere in the page, so even an XML namespace address on the
        // svg element would fail it.
        EXPECT_EQ(html.find("http"), std::string::npos) << "the page must not reach the network";
        for (const auto& entry : fs::directory_iterator(out))
            EXPECT_TRUE(entry.path().filename() == "lab.json" || entry.path().filename() == "lab.html") << entry.path();
    }
    const nlohmann::json& lab = runs[0];
    EXPECT_EQ(lab.at("seed"), 5);
    ASSERT_EQ(lab.at("careers").size(), 2u);
    for (const auto& career : lab.at("careers")) {
        EXPECT_TRUE(career.at("error").is_null()) << career.at("error");
        ASSERT_EQ(career.at("matches").size(), 2u);
        for (const auto& match : career.at("matches")) {
            for (const char* key : {"result", "endReason", "level", "coins", "energy", "parts", "seconds", "stuckBots"})
                EXPECT_TRUE(match.contains(key)) << key;
            EXPECT_TRUE(match.at("result") == "won" || match.at("result") == "lost") << match;
            EXPECT_GE(match.at("parts").get<int>(), 1) << "a career fits its first saw before its first match";
        }
    }
    // Each career's seed is the lab's seed plus its index: 5 + 0 and 5 + 1.
    EXPECT_EQ(runs[0].at("careers")[0].at("seed"), 5);
    EXPECT_EQ(runs[0].at("careers")[1].at("seed"), 6);
    // The whole documents are compared, so lab.json cannot hold anything that differs between
    // runs, such as the time of day or the output path.
    EXPECT_EQ(runs[0], runs[1]);
    fs::remove_all(folder);
}

TEST(LabCommand, BadCountsAndAnUnwritableFolderAreOneErrorAndExitCodeTwo) {
    const fs::path folder = Folder("bad");
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string file = (folder / "a-file").string();
    // A plain file stands where a folder is wanted. Neither the file itself nor a path below it
    // can become a directory, whatever rights the test runs with.
    std::ofstream(file) << "x";
    const std::vector<std::vector<std::string>> bad = {
        {"--careers", "0", "--matches", "2"},
        {"--careers", "-3", "--matches", "2"},
        {"--careers", "100000", "--matches", "2"},
        {"--careers", "2", "--matches", "0"},
        {"--careers", "2", "--matches", "5000"},
        {"--careers", "2", "--matches", "2", "--jobs", "0"},
        {"--careers", "2"},
        {"--matches", "2"},
        {"--careers", "2", "--matches", "2", "--out", ""},
        {"--careers", "1", "--matches", "1", "--out", file},
        {"--careers", "1", "--matches", "1", "--out", file + "/below"},
    };
    for (const auto& args : bad) {
        std::string errors;
        EXPECT_EQ(Lab(args, &errors), 2) << args[0] << " " << args[1];
        EXPECT_FALSE(errors.empty());
        EXPECT_LE(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
    fs::remove_all(folder);
}

}  // namespace
