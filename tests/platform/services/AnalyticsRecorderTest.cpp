/*
 * Tests that analytics events end up both as JSON lines in a file of the data folder and as a
 * bounded list in memory. Most tests send events, flush and read the file back, comparing whole
 * lines once the varying time has been cut out. The others cover a file that cannot be written,
 * the limit on kept events, and the static facade, whose current recorder is shared state and is
 * therefore reset at the end of its test.
 */
#include "platform/services/AnalyticsRecorder.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/DataFolder.h"
#include "platform/services/TempFolder.h"
#include "support/AllocationCounter.h"

namespace engine {
namespace {

// A file that cannot be opened gives an empty list, so the callers' size checks fail rather than
// the read.
std::vector<std::string> FileLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// The time varies; everything else of a line is fixed.
std::string WithoutTime(std::string line) {
    constexpr std::string_view kKey = ", \"time\": \"";
    constexpr size_t kStampLength = 20;  // 2026-01-31T12:00:00Z
    const size_t at = line.find(kKey);
    // The stamp must have its full length, end in Z and be followed by the closing quote. A line
    // of another shape comes back unchanged and then fails the comparison.
    if (at != std::string::npos && line.size() >= at + kKey.size() + kStampLength + 1 &&
        line[at + kKey.size() + kStampLength - 1] == 'Z' && line[at + kKey.size() + kStampLength] == '"') {
        // Removes 11 + 20 + 1 characters: {"level": 3, "time": "2026-01-31T12:00:00Z"} becomes
        // {"level": 3}.
        line.erase(at, kKey.size() + kStampLength + 1);
    }
    return line;
}

TEST(AnalyticsRecorderTest, AppendsOneJsonLinePerEventAndKeepsThemInMemory) {
    test::TempFolder temp;
    DataFolder folder(temp.Path());
    {
        // Without a Flush, this event must still be in the file once the recorder is gone, and the
        // next recorder must append after it.
        AnalyticsRecorder earlier(folder);
        earlier.LevelEvent(LevelEventType::Start, 3);
    }
    AnalyticsRecorder analytics(folder);
    analytics.LevelEvent(LevelEventType::Fail, 3);
    analytics.LevelEvent(LevelEventType::Complete, 0);
    // Covers what JSON has to escape: quotes, a newline that would split the record over two
    // lines, a backslash and a control character. The byte 0xff is not valid UTF-8 and is written
    // as the replacement character.
    analytics.CustomEvent("shop \"buy\"\n", {{"item", "Saw\\1"}, {"bytes", "\x01\xff"}});
    analytics.Flush();

    std::vector<std::string> lines = FileLines(temp / AnalyticsRecorder::kFileName);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find(R"("time": ")"), std::string::npos);
    EXPECT_EQ(WithoutTime(lines[0]), R"({"type": "Start", "level": 3})");
    EXPECT_EQ(WithoutTime(lines[1]), R"({"type": "Fail", "level": 3})");
    EXPECT_EQ(WithoutTime(lines[2]), R"({"type": "Complete", "level": 0})");
    EXPECT_EQ(WithoutTime(lines[3]),
              R"({"type": "Custom", "name": "shop \"buy\"\n", "item": "Saw\\1", "bytes": "\u0001\ufffd"})");

    // Three events against four lines: the memory does not include what the earlier recorder
    // wrote. The custom event's parameters appear in the file alone.
    EXPECT_EQ(analytics.Events(), (std::vector<AnalyticsEvent>{
                                      {"Fail", 3, ""}, {"Complete", 0, ""}, {"Custom", 0, "shop \"buy\"\n"}}));
    analytics.ClearEvents();
    EXPECT_TRUE(analytics.Events().empty());
}

// The HUD sends the level's start in the match's first second: queueing a level event for the
// file makes nothing on the heap, whatever the level.
TEST(AnalyticsRecorderTest, LevelEventsAreQueuedWithoutAllocating) {
    test::TempFolder temp;
    DataFolder folder(temp.Path());
    AnalyticsRecorder analytics(folder);
    long long allocations = 0;
    {
        const testing_support::AllocationCounter counter;
        // INT_MIN has the longest text an int can have, 11 characters with its sign.
        analytics.LevelEvent(LevelEventType::Start, INT_MIN);
        analytics.LevelEvent(LevelEventType::Complete, INT_MAX);
        // Read before the Flush, so writing to the file is not part of the count.
        allocations = counter.count();
    }
    if (testing_support::AllocationCounter::available()) { EXPECT_EQ(allocations, 0); }
    analytics.Flush();
    std::vector<std::string> lines = FileLines(temp / AnalyticsRecorder::kFileName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(WithoutTime(lines[0]), R"({"type": "Start", "level": -2147483648})");
    EXPECT_EQ(WithoutTime(lines[1]), R"({"type": "Complete", "level": 2147483647})");
}

TEST(AnalyticsRecorderTest, UnwritableFileIsLoggedOnceAndEventsStayInMemory) {
    test::TempFolder temp;
    DataFolder folder(temp.Path());
    // A directory under the file's name makes opening it for writing fail even for root, where
    // permission bits would not.
    std::filesystem::create_directory(temp / AnalyticsRecorder::kFileName);
    LogCapture log;
    AnalyticsRecorder analytics(folder);
    analytics.LevelEvent(LevelEventType::Start, 1);
    analytics.Flush();
    analytics.LevelEvent(LevelEventType::Fail, 1);
    analytics.Flush();
    // Both flushes fail, yet one error is logged.
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1);
    EXPECT_EQ(analytics.Events().size(), 2u);
}

TEST(AnalyticsRecorderTest, MemoryKeepsOnlyTheNewestEvents) {
    AnalyticsRecorder analytics;
    for (size_t i = 0; i < AnalyticsRecorder::kKeptEvents + 5; ++i) {
        analytics.LevelEvent(LevelEventType::Start, static_cast<int>(i));
    }
    ASSERT_EQ(analytics.Events().size(), AnalyticsRecorder::kKeptEvents);
    // Levels count up from 0, so dropping the five oldest leaves 5 in front.
    EXPECT_EQ(analytics.Events().front().level, 5);
}

TEST(AnalyticsFacadeTest, RecordsWithoutASinkAndForwardsToTheCurrentOne) {
    // Without a recorder set, Current() still refers to a usable one. It may hold events from
    // elsewhere, so the check looks at the newest.
    Analytics::SetCurrent(nullptr);
    Analytics::LevelEvent(LevelEventType::Start, 2);
    EXPECT_EQ(Analytics::Current().Events().back(), (AnalyticsEvent{"Start", 2, ""}));
    Analytics::Current().ClearEvents();

    AnalyticsRecorder recorder;
    Analytics::SetCurrent(&recorder);
    Analytics::CustomEvent("tutorial");
    EXPECT_EQ(recorder.Events().back(), (AnalyticsEvent{"Custom", 0, "tutorial"}));
    // The recorder is a local and must be detached before it is destroyed.
    Analytics::SetCurrent(nullptr);
}

}  // namespace
}  // namespace engine
