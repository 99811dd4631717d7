/*
 * Runs arena matches without a window, mostly through MatchRun, and checks what they leave behind:
 * exit code, printed text and the JSON report. The MatchReport fixture plays its two runs once for
 * the whole suite, and its tests read the stored results, the wins ahead of the loss. The later
 * tests start runs of their own to cover repeatability between processes, extreme saved values,
 * runs that fail and a report path that cannot be written. The last one drives a MatchSession
 * directly, which lets it set a small frame cap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "app/MatchRun.h"
#include "app/MatchSession.h"
#include "app/SavedKeys.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/services/ServicesSystem.h"
#include "scenes/BuildList.h"

namespace {

using app_test::MatchRun;
using nlohmann::json;

// The run's report, or a discarded value when it is not valid JSON.
json ReportOf(const MatchRun& run) { return json::parse(run.report, nullptr, false); }

// A player past the tutorial with the first saw; seed 1 gives two wins in a row.
std::vector<std::string> AutoplayArgs(const char* matches, const char* seed = "1") {
    return {"--headless", "--scene", "Arena", "--autoplay", "--matches", matches, "--seed", seed,
            "--set", "FrontArmor=1", "--set", "TipScene=1"};
}

// The same player with six health purchases too few: its death threshold lies above its
// health, so the first hit it takes kills it (seed 1 sees it hit early).
std::vector<std::string> LosingArgs() {
    std::vector<std::string> args = AutoplayArgs("1", "1");
    args.insert(args.end(), {"--set", "BoughtHealth=-6"});
    return args;
}

// The runs shared by the assertions on their reports (a match takes thousands of frames, too
// many to play for each test): two won matches in a row, and a lost one.
class MatchReport : public testing::Test {
protected:
    // GoogleTest calls this once before the fixture's first test and the matching teardown after
    // its last, which is why the results live in static pointers.
    static void SetUpTestSuite() {
        wins_ = new MatchRun(MatchRun::Play(AutoplayArgs("2"), "match-report-wins"));
        loss_ = new MatchRun(MatchRun::Play(LosingArgs(), "match-report-loss"));
        matches_ = new json(json::array());
        for (const MatchRun* run : {wins_, loss_}) {
            const json report = ReportOf(*run);
            // A run without a readable report is passed over here, so that SetUp can name the
            // problem in each test instead of an exception ending the suite's setup.
            if (run->reportWritten && !report.is_discarded())
                for (const json& match : report.at("matches")) matches_->push_back(match);
        }
    }
    static void TearDownTestSuite() {
        delete wins_;
        delete loss_;
        delete matches_;
    }
    // A fatal failure here keeps the test body from running, so the tests may use both reports
    // without checking them again.
    void SetUp() override {
        for (const MatchRun* run : {wins_, loss_}) {
            ASSERT_EQ(run->exitCode, 0) << run->output;
            ASSERT_TRUE(run->reportWritten);
            ASSERT_FALSE(ReportOf(*run).is_discarded()) << "the report is not valid JSON";
        }
    }
    // Every match of both runs.
    static const json& matches() { return *matches_; }
    // A key the player has never saved is null in the report and counts as 0, which lets the tests
    // subtract values from before and after a match.
    static int Saved(const json& match, const char* which, std::string_view key) {
        const json& value = match.at(which).at(std::string(key));
        return value.is_null() ? 0 : value.get<int>();
    }

    static MatchRun* wins_;
    static MatchRun* loss_;
    static json* matches_;
};

MatchRun* MatchReport::wins_ = nullptr;
MatchRun* MatchReport::loss_ = nullptr;
json* MatchReport::matches_ = nullptr;

TEST_F(MatchReport, RecordsEveryMatchWithAllItsFields) {
    const json report = ReportOf(*wins_);
    EXPECT_EQ(report.at("seed"), 1);
    ASSERT_EQ(report.at("matches").size(), 2u);
    // Two matches from the winning run and one from the losing run.
    ASSERT_EQ(matches().size(), 3u);
    for (const json& match : matches()) {
        const std::string result = match.at("result");
        const std::string reason = match.at("endReason");
        EXPECT_TRUE(result == "won" || result == "lost") << result;
        // Compares two truth values: a lost match must end with "playerDead", and no won match
        // may.
        EXPECT_EQ(result == "lost", reason == "playerDead") << reason;
        EXPECT_TRUE(reason == "time" || reason == "sixDead" || reason == "playerDead") << reason;
        // The clock's 120 s start when the HUD comes in, a second after Play.
        const double seconds = match.at("seconds");
        EXPECT_GT(seconds, 0);
        // One second before the clock starts, 120 on the clock, and a tenth of a second to spare.
        EXPECT_LE(seconds, 121.1);
        if (reason == "time") {
            EXPECT_GE(seconds, 120);
        }
        // At 60 frames a second a match of 100 seconds must report more than 6000 frames.
        EXPECT_GT(match.at("frames").get<double>(), seconds * 60) << "the countdown and results come on top";

        const json& cars = match.at("cars");
        ASSERT_EQ(cars.size(), 7u);
        int players = 0;
        std::multiset<std::string> names;
        for (const json& car : cars) {
            names.insert(car.at("name").get<std::string>());
            if (car.at("mainPlayer").get<bool>()) {
                ++players;
                EXPECT_EQ(car.at("name"), "You");
                EXPECT_EQ(car.at("dead").get<bool>(), result == "lost");
            }
            for (const char* field : {"detailCount", "attached", "knockedOff", "healthCount", "killCount"})
                EXPECT_GE(car.at(field).get<int>(), 0) << field;
            if (car.at("dead").get<bool>()) {
                EXPECT_EQ(car.at("healthCount"), 0);
            }
        }
        EXPECT_EQ(players, 1);

        const json& standings = match.at("standings");
        // Compares the names without regard to order, and as multisets so that a name carried by
        // two cars has to appear twice in the standings as well.
        EXPECT_EQ(std::multiset<std::string>(standings.begin(), standings.end()), names);
        // Starts at the largest value so that the first car passes. Equal health is allowed: 5, 5,
        // 3 is a valid ranking, 3, 5 is not.
        int previous = INT32_MAX;
        for (const json& name : standings) {
            const auto car = std::find_if(cars.begin(), cars.end(), [&](const json& c) { return c.at("name") == name; });
            const int health = car->at("healthCount");
            EXPECT_LE(health, previous) << name << " is ranked below a car with less health";
            previous = health;
        }

        for (const char* which : {"prefsBefore", "prefsAfter"}) {
            // The size and the lookups together mean that the report holds the saved keys and
            // nothing else.
            EXPECT_EQ(match.at(which).size(), app::kSavedKeys.size()) << which;
            for (std::string_view key : app::kSavedKeys) EXPECT_TRUE(match.at(which).contains(std::string(key))) << key;
        }
        const json& sim = match.at("sim");
        for (const char* field : {"frameMsMean", "frameMsP99", "frameMsMax", "realtimeFactor"})
            EXPECT_GT(sim.at(field).get<double>(), 0) << field;
        // The small allowance absorbs rounding when the mean and the 99th percentile are
        // practically the same.
        EXPECT_LE(sim.at("frameMsMean").get<double>(), sim.at("frameMsP99").get<double>() + 1e-9);
        EXPECT_LE(sim.at("frameMsP99").get<double>(), sim.at("frameMsMax").get<double>());
    }
    EXPECT_NE(wins_->output.find("Match 2: won"), std::string::npos) << wins_->output;
}

TEST_F(MatchReport, ALivingCarKeepsEveryDetailAttachedOrKnockedOff) {
    for (const json& match : matches()) {
        for (const json& car : match.at("cars")) {
            // The sum is required only of cars still alive. One with 30 details and 12 knocked off
            // must have 18 attached.
            if (car.at("dead").get<bool>()) continue;
            EXPECT_EQ(car.at("attached").get<int>() + car.at("knockedOff").get<int>(), car.at("detailCount").get<int>())
                << car.at("name");
        }
    }
}

TEST_F(MatchReport, ALossPaysTenCoinsAndAWinPaysExperience) {
    bool won = false, lost = false;
    for (const json& match : matches()) {
        // Rewards are measured as the change over the match, so the result does not depend on what
        // the player held before it.
        const int coins = Saved(match, "prefsAfter", "CollectCoin") - Saved(match, "prefsBefore", "CollectCoin");
        const int experience = Saved(match, "prefsAfter", "LevelExp") - Saved(match, "prefsBefore", "LevelExp");
        if (match.at("result") == "lost") {
            lost = true;
            EXPECT_GE(coins, 10) << "10 for the loss, and the track's coins picked up on the way";
            EXPECT_EQ(experience, 0);
        } else {
            won = true;
            // Experience is paid up to level 8: a win there adds 10, a win at level 9 adds
            // nothing.
            EXPECT_EQ(experience, Saved(match, "prefsBefore", "Level") <= 8 ? 10 : 0);
            EXPECT_GT(coins, 0) << "the rank's reward is paid before the arena is left";
            EXPECT_EQ(Saved(match, "prefsAfter", "Coin"), Saved(match, "prefsBefore", "Coin")) << "a win pays no energy";
        }
    }
    // Without this the test could pass with one of the two branches never reached.
    EXPECT_TRUE(won && lost) << wins_->output << loss_->output;
    // Entries 0 and 1 both come from the winning run. The loss has a data folder of its own, so
    // nothing carries over to it.
    EXPECT_EQ(Saved(matches()[1], "prefsBefore", "LevelExp"), Saved(matches()[0], "prefsAfter", "LevelExp"))
        << "the saved keys carry over to the next match";
}

TEST_F(MatchReport, AnalyticsReportTheStartThenTheOutcomeWithTheLevel) {
    for (const json& match : matches()) {
        const int level = Saved(match, "prefsBefore", "Level");
        // A win at level 8 gives Start and Complete, a win at level 9 gives Start alone, and a
        // loss gives Start and Fail whatever the level.
        json expected = json::array({{{"type", "Start"}, {"level", level}}});
        if (match.at("result") == "lost") expected.push_back({{"type", "Fail"}, {"level", level}});
        else if (level <= 8) expected.push_back({{"type", "Complete"}, {"level", level}});
        EXPECT_EQ(match.at("analytics"), expected);
    }
}

// Both runs in processes of their own, as on the command line (worlds in one process repeat
// too: tests/app/journal/RepeatTest).
TEST(MatchRunTest, TheSameSeedPlaysTheSameMatch) {
    auto playInChild = [] {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const MatchRun run = MatchRun::Play(LosingArgs(), "same-seed");
            // The child must leave right here, or it would go on to run the remaining tests as a
            // second copy of the test program. Skipping the destructors also keeps its report on
            // disk for the parent to read.
            std::_Exit(run.exitCode == 0 && run.reportWritten ? 0 : 1);
        }
        return pid;
    };
    // Both children are started before either is waited for, so they play side by side, each in
    // the folder named after its process id.
    const pid_t children[] = {playInChild(), playInChild()};
    // A child leaves without destructors; its folder goes with the parent's handle.
    std::shared_ptr<void> cleanups[2];
    json reports[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_GT(children[i], 0);
        // Taken before the child's result is checked, so the folder is removed even when an
        // assertion below ends the test. MatchRun::Folder would give the wrong path here, since it
        // uses the parent's process id.
        cleanups[i] = MatchRun::RemovedLater(std::filesystem::path(::testing::TempDir()) /
                                             ("blockwreck-same-seed-" + std::to_string(children[i])));
        int status = 0;
        ASSERT_EQ(::waitpid(children[i], &status, 0), children[i]);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "run " << i << " failed";
        // The child's folder carries its own process id.
        std::ifstream in(std::filesystem::path(::testing::TempDir()) /
                         ("blockwreck-same-seed-" + std::to_string(children[i])) / "report.json");
        reports[i] = json::parse(in).at("matches").at(0);
        // Frame times and the realtime factor vary with the load on the machine, even for the same
        // match.
        reports[i].erase("sim");
    }
    EXPECT_EQ(reports[0], reports[1]);
}

TEST(MatchRunTest, WildSavedValuesStillPlayTheMatchToItsEnd) {
    std::vector<std::string> args = {"--headless", "--autoplay", "--seed", "3"};
    int i = 0;
    for (std::string_view key : app::kSavedKeys) {
        // The keys take turns: the first gets the smallest signed 32-bit value, the second the
        // largest, and so on.
        const char* value = (i++ % 2) ? "2147483647" : "-2147483648";
        args.insert(args.end(), {"--set", std::string(key) + "=" + value});
    }
    MatchRun run = MatchRun::Play(args, "wild-prefs");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.reportWritten);
    EXPECT_EQ(ReportOf(run).at("matches").size(), 1u);
}

TEST(MatchRunTest, AFailedRunWritesOneErrorLineAndNoReport) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* error;
    };
    // The first run starts and is stopped by its frame limit, with exit code 1. The second is
    // turned down by RunGame itself: an error from parsing would have left exitCode at -1 instead
    // of 2.
    const Case cases[] = {
        {{"--headless", "--autoplay", "--frames", "120"}, 1, "blockwreck: stopped by --frames 120 with 0 of 1 matches played"},
        {{"--headless", "--matches", "1", "--scene", "Upgrade"}, 2, "blockwreck: --autoplay and --matches play arena matches; --scene must be Arena"},
    };
    for (const Case& c : cases) {
        MatchRun run = MatchRun::Play(c.args, "failed-run");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.back();
        EXPECT_NE(run.output.find(std::string(c.error) + "\n"), std::string::npos) << run.output;
        EXPECT_FALSE(run.reportWritten);
        // Looks for leftovers with "report" anywhere in their name, so a partly written file under
        // a similar name fails the test too. The folder is still there because `run` holds its
        // cleanup handle.
        for (const auto& entry : std::filesystem::directory_iterator(MatchRun::Folder("failed-run")))
            EXPECT_EQ(entry.path().filename().string().find("report"), std::string::npos) << entry.path();
    }
}

}  // namespace

namespace {

TEST(MatchRunTest, AnUnwritableReportPathFailsBeforeTheMatch) {
    const std::filesystem::path folder = MatchRun::Folder("unwritable");
    std::filesystem::remove_all(folder);
    const std::shared_ptr<void> cleanup = MatchRun::RemovedLater(folder);
    // Two paths that cannot be opened for writing: one inside a folder that does not exist, and
    // one that is itself a folder.
    for (const std::string& report : {(folder / "missing" / "r.json").string(), folder.string()}) {
        std::filesystem::create_directories(folder);
        const app::CommandLine commandLine = app::CommandLine::Parse(
            {"--headless", "--autoplay", "--data-dir", (folder / "data").string(), "--report", report});
        ASSERT_TRUE(commandLine.error.empty()) << commandLine.error;
        std::ostringstream out, err;
        EXPECT_EQ(app::RunGame(commandLine, out, err), 2);
        const std::string printed = err.str();
        EXPECT_EQ(printed.rfind("blockwreck: cannot write the report '" + report + "'", 0), 0u) << printed;
        // A single newline means that the refusal is the whole of what was printed to the error
        // stream.
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    }
}

// Without the autopilot nobody presses the results' buttons: the cap must end the run.
TEST(MatchRunTest, AMatchThatDoesNotEndIsCutOffByTheFrameCap) {
    engine::World world;
    world.System<engine::ServicesSystem>();
    world.System<engine::InputSystem>();
    world.SetBuildList(game::BuildList());
    // The cap of 300 frames is the 5 seconds in the expected message, at 60 frames a second.
    app::MatchSession session(world, 1, false, 300);
    EXPECT_FALSE(session.Play(world.SceneIndexOf("Arena"), -1, false));
    EXPECT_EQ(session.error(), "match 1 did not end within 300 frames (5 s of game time); cut off");
    // A match that was cut off is not recorded among the played ones.
    EXPECT_TRUE(session.matches().empty());
}

}  // namespace
