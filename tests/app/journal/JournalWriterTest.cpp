#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/MatchRun.h"
#include "app/journal/JournalWriter.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The same file comes out with the writer's thread and without one (the web build's way);
// without, every append is in the file as soon as the call returns.
class JournalWriterTest : public testing::TestWithParam<bool> {
protected:
    // An empty folder of this name for this mode, removed after the test.
    fs::path Folder(const std::string& name) {
        const fs::path data = app_test::MatchRun::Folder(name + (GetParam() ? "-thread" : "-here"));
        fs::remove_all(data);
        fs::create_directories(data);
        cleanup_ = app_test::MatchRun::RemovedLater(data);
        return data;
    }

private:
    std::shared_ptr<void> cleanup_;
};

TEST_P(JournalWriterTest, KeepsAppendsAndRenamesTheFinishedFile) {
    const bool threaded = GetParam();
    const fs::path data = Folder("journal-writer");
    const fs::path current = data / "current.bwj";
    {
        app::JournalWriter writer(current, 0, threaded);
        writer.Append(Bytes("header"));
        writer.Append(Bytes("-frame"));
        if (!threaded) {
            EXPECT_EQ(Read(current), "header-frame");
        }
        writer.Flush();
        EXPECT_EQ(Read(current), "header-frame");
    }
    // Taken up again past its first six bytes, as a resumed match is.
    bool tidied = false;
    {
        app::JournalWriter writer(current, 6, threaded);
        writer.Append(Bytes("+again"));
        writer.Finish(data / "finished.bwj", [&] { tidied = true; });
    }
    EXPECT_TRUE(tidied);
    EXPECT_FALSE(fs::exists(current));
    EXPECT_EQ(Read(data / "finished.bwj"), "header+again");
}

// A file that cannot be made is reported, and a finish does not pretend it was written.
TEST_P(JournalWriterTest, ReportsAFileThatCannotBeWritten) {
    const fs::path data = Folder("journal-writer-bad");
    app::JournalWriter writer(data / "missing" / "current.bwj", 0, GetParam());
    writer.Append(Bytes("header"));
    writer.Flush();
    EXPECT_FALSE(writer.problem().empty());
    writer.Finish(data / "finished.bwj");
    writer.Flush();
    EXPECT_FALSE(fs::exists(data / "finished.bwj"));
}

INSTANTIATE_TEST_SUITE_P(Modes, JournalWriterTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Thread" : "CallingThread"; });

}  // namespace
