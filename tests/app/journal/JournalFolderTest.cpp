/*
 * Fills a scratch journal folder with one-byte files, prunes it and compares the names left with a
 * set worked out from the kept limits. Make has to come first, as the files are written straight
 * into the folder. MoveCurrentAside comes last, since it takes away the current.bwj that Prune
 * must leave.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/MatchRun.h"
#include "app/journal/JournalFolder.h"

namespace {

namespace fs = std::filesystem;

// Finished journals past the newest few go, and so do damaged ones; the match being played
// and anything that is not a journal stay.
TEST(JournalFolderTest, KeepsOnlyTheNewestFinishedAndDamagedJournals) {
    const fs::path data = app_test::MatchRun::Folder("journal-folder");
    fs::remove_all(data);
    const auto cleanup = app_test::MatchRun::RemovedLater(data);
    const app::JournalFolder folder(data);
    ASSERT_TRUE(folder.Make());
    std::set<std::string> names = {"current.bwj", "notes.txt"};
    // A single digit for i keeps the names of a kind equal in length, so alphabetical order is
    // also date order.
    for (int i = 0; i < 8; ++i) {
        names.insert("finished-2026120" + std::to_string(i) + "T100000Z-1-000001.bwj");
        names.insert("damaged-2026120" + std::to_string(i) + "T100000Z-1-000001.bwj");
    }
    for (const std::string& name : names) std::ofstream(folder.path() / name) << "x";
    const fs::path next = folder.NextFinished();
    EXPECT_FALSE(fs::exists(next));
    EXPECT_TRUE(next.filename().string().starts_with("finished-"));

    folder.Prune();
    std::set<std::string> kept;
    for (const auto& entry : fs::directory_iterator(folder.path())) kept.insert(entry.path().filename().string());
    std::set<std::string> expected = {"current.bwj", "notes.txt"};
    // The highest i is the newest: a limit of 3 would expect 5, 6 and 7.
    for (int i = 8 - app::JournalFolder::kKeptFinished; i < 8; ++i)
        expected.insert("finished-2026120" + std::to_string(i) + "T100000Z-1-000001.bwj");
    for (int i = 8 - app::JournalFolder::kKeptDamaged; i < 8; ++i)
        expected.insert("damaged-2026120" + std::to_string(i) + "T100000Z-1-000001.bwj");
    EXPECT_EQ(kept, expected);

    EXPECT_TRUE(folder.MoveCurrentAside());
    EXPECT_FALSE(fs::exists(folder.Current()));
}

}  // namespace
