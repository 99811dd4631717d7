/*
 * Checks the preferences store from its in-memory behaviour to what survives on disk. Most tests
 * write through one store, let its destructor close it, then open a second on the same folder to
 * see what was saved. Faults come from SQL edits of the closed file, or from test file systems
 * that fail writes, refuse them or simulate a power cut; these must be in place before the store
 * opens and outlive it. Captured logs check that each problem is reported once, and the facade
 * test covers switching the current store.
 */
#include "platform/services/PrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"
#include "platform/services/FailingDiskVfs.h"
#include "platform/services/PowerCutVfs.h"
#include "platform/services/Prefs.h"
#include "platform/services/TempFolder.h"
#include "support/AllocationCounter.h"

namespace engine {
namespace {

class PrefsStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return temp / PrefsStore::kFileName; }

    // Runs SQL on the closed store's file, as a player with a database editor would.
    void EditFile(const std::string& sql) const {
        // Each call opens its own connection and closes it, so a schema changed by one edit is
        // parsed afresh by the next.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        EXPECT_EQ(code, SQLITE_OK) << (error != nullptr ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    test::TempFolder temp;
    DataFolder folder{temp.Path()};
};

TEST_F(PrefsStoreTest, ReadsWritesAndDeletesInMemoryAtOnce) {
    // A store made without a folder keeps values in memory only and is not Persistent.
    PrefsStore store;
    EXPECT_FALSE(store.Persistent());
    EXPECT_EQ(store.GetInt("Level"), 0);
    EXPECT_EQ(store.GetInt("Session", 1), 1);
    EXPECT_FALSE(store.HasKey("Level"));

    store.SetInt("Level", 4);
    // Differs from the key above only in case, so the two must stay separate entries, and deleting
    // one must leave the other.
    store.SetInt("level", -7);
    EXPECT_EQ(store.GetInt("Level", 1), 4);
    EXPECT_EQ(store.GetInt("level", 1), -7);
    EXPECT_TRUE(store.HasKey("Level"));

    store.DeleteKey("level");
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_EQ(store.GetInt("level", 9), 9);
    store.EndFrame();
    EXPECT_EQ(store.Keys(), (std::vector<std::pair<std::string, int>>{{"Level", 4}}));
}

TEST_F(PrefsStoreTest, ValuesSurviveReopenIncludingDeletesAndExtremes) {
    {
        LogCapture log;
        PrefsStore store(folder);
        EXPECT_TRUE(store.Persistent());
        store.SetInt("Coin", INT_MAX);
        store.SetInt("CollectCoin", INT_MIN);
        store.SetInt("Gone", 1);
        uint64_t first = store.EndFrame();
        store.DeleteKey("Gone");
        store.SetInt("Key with spaces and 'quotes'", 5);
        uint64_t second = store.EndFrame();
        EXPECT_GT(second, first);
        EXPECT_TRUE(store.Sync());
        // Sync returns only after the handed-over batches are committed, so the newest batch
        // number is already visible here.
        EXPECT_EQ(store.LastCommittedBatch(), second);
        EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0);
    }
    PrefsStore reopened(folder);
    // Keys are expected in byte order: "Coin" comes before "CollectCoin" because 'i' sorts before
    // 'l'.
    EXPECT_EQ(reopened.Keys(), (std::vector<std::pair<std::string, int>>{
                                   {"Coin", INT_MAX}, {"CollectCoin", INT_MIN}, {"Key with spaces and 'quotes'", 5}}));
}

TEST_F(PrefsStoreTest, WritesWithoutEndFrameAreSavedByTheDestructor) {
    { PrefsStore(folder).SetInt("Level", 3); }
    // The writing store above was a temporary, destroyed at the end of its statement, so its value
    // is already in the file.
    EXPECT_EQ(PrefsStore(folder).GetInt("Level"), 3);
}

TEST_F(PrefsStoreTest, EmptyFileIsANewStore) {
    // Creates a file of zero bytes. With no backup beside it there is nothing to restore, so the
    // start must not warn.
    std::ofstream(File()).close();
    LogCapture log;
    {
        PrefsStore store(folder);
        EXPECT_TRUE(store.Persistent());
        store.SetInt("Level", 2);
    }
    EXPECT_EQ(PrefsStore(folder).GetInt("Level"), 2);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0);
}

// A hand edit of one value. The STRICT table refuses wrong types even then, so those
// edits loosen the table's declaration first and restore it after, as a careless tool could.
struct BadValueCase {
    const char* name;
    const char* edit;
    bool loosenSchema;
};

// Changes only the declared text of the table and leaves the rows alone, so values of other types
// can be written afterwards.
constexpr const char* kLooseSchema =
    "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql='CREATE TABLE prefs(key TEXT PRIMARY KEY, value)' "
    "WHERE name='prefs';";
// Puts back the strict declaration without checking existing rows, so the bad value stays in a
// table that looks right.
constexpr const char* kStrictSchema =
    "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql='CREATE TABLE prefs(key TEXT PRIMARY KEY, "
    "value INTEGER NOT NULL CHECK(value BETWEEN -2147483648 AND 2147483647)) STRICT' WHERE name='prefs';";

class PrefsBadValueTest : public PrefsStoreTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(PrefsBadValueTest, BadValueReadsAsDefaultWithOneWarning) {
    {
        PrefsStore store(folder);
        store.SetInt("Good", 1);
        store.SetInt("Bad", 2);
    }
    // The three edits must run in this order: loosen, write the bad value, then restore the
    // declaration so the store meets its usual schema.
    if (GetParam().loosenSchema) EditFile(kLooseSchema);
    EditFile(GetParam().edit);
    if (GetParam().loosenSchema) EditFile(kStrictSchema);

    LogCapture log;
    PrefsStore store(folder);
    EXPECT_TRUE(store.Persistent());
    EXPECT_EQ(store.GetInt("Good"), 1);
    EXPECT_EQ(store.GetInt("Bad", 42), 42);
    // A second default shows that the key counts as missing and that the first fallback, 42, was
    // not stored. The repeated reads must not add warnings either.
    EXPECT_EQ(store.GetInt("Bad", 43), 43);
    EXPECT_FALSE(store.HasKey("Bad"));
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);

    // A new value replaces the bad row, so the key is usable again after the next start.
    store.SetInt("Bad", 5);
    store.Sync();
    EXPECT_EQ(PrefsStore(folder).GetInt("Bad"), 5);
}

// The range cases lie one past each end of a 32-bit int. A strict INTEGER column holds 64 bits, so
// switching off the CHECK is enough for them; text, 1.5 and NULL break the column's type or NOT
// NULL rule and need the loosened table.
INSTANTIATE_TEST_SUITE_P(
    Values, PrefsBadValueTest,
    ::testing::Values(
        BadValueCase{"AboveRange", "PRAGMA ignore_check_constraints=ON; UPDATE prefs SET value=2147483648 WHERE key='Bad'", false},
        BadValueCase{"BelowRange", "PRAGMA ignore_check_constraints=ON; UPDATE prefs SET value=-2147483649 WHERE key='Bad'", false},
        BadValueCase{"Text", "UPDATE prefs SET value='abc' WHERE key='Bad'", true},
        BadValueCase{"Real", "UPDATE prefs SET value=1.5 WHERE key='Bad'", true},
        BadValueCase{"Null", "UPDATE prefs SET value=NULL WHERE key='Bad'", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreTest, UnusableFolderGivesOneErrorAndAnInMemoryStore) {
    std::ofstream(temp / "not-a-folder").close();
    LogCapture log;
    // The parent of this path is a regular file, so the folder cannot be created.
    DataFolder blocked(temp / "not-a-folder" / "blockwreck");
    PrefsStore store(blocked);
    EXPECT_FALSE(store.Persistent());
    store.SetInt("Level", 3);
    store.EndFrame();
    EXPECT_EQ(store.GetInt("Level"), 3);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
    // Together with the count above, this shows that the single message is an error, not a warning
    // followed by an error.
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1);
}

TEST_F(PrefsStoreTest, FullDiskKeepsValuesAndRetriesTheBatch) {
    // Declared before the store, so it is destroyed after the store has closed its connection.
    test::FailingDiskVfs disk;
    LogCapture log;
    {
        PrefsStore store(folder);
        store.SetInt("Saved", 1);
        ASSERT_TRUE(store.Sync());

        disk.Fail(true);
        store.SetInt("Unsaved", 2);
        store.SetInt("Saved", 3);
        uint64_t failed = store.EndFrame();
        EXPECT_FALSE(store.Sync());
        // The failed batch must not count as committed, though its values can still be read from
        // memory.
        EXPECT_LT(store.LastCommittedBatch(), failed);
        EXPECT_EQ(store.GetInt("Unsaved"), 2);
        EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1);

        disk.Fail(false);
        store.SetInt("Later", 4);
        // This batch must also carry the changes of the failed one: the reopened store has
        // "Unsaved" and the newer "Saved" value 3 besides "Later".
        uint64_t retried = store.EndFrame();
        EXPECT_TRUE(store.Sync());
        EXPECT_EQ(store.LastCommittedBatch(), retried);
    }
    PrefsStore reopened(folder);
    EXPECT_EQ(reopened.Keys(), (std::vector<std::pair<std::string, int>>{{"Later", 4}, {"Saved", 3}, {"Unsaved", 2}}));
    // Still the one error from the failed write; the successful retry adds none.
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1);
}

TEST_F(PrefsStoreTest, FullDiskNeverLosesWhatWasCommittedBefore) {
    test::FailingDiskVfs disk;
    {
        PrefsStore store(folder);
        store.SetInt("Saved", 1);
        ASSERT_TRUE(store.Sync());
        // The disk stays full while the block ends, so the destructor's save fails too. Neither
        // change may reach the file, and the synced value 1 must remain.
        disk.Fail(true);
        store.SetInt("Saved", 2);
        store.SetInt("Unsaved", 2);
    }
    disk.Fail(false);
    PrefsStore reopened(folder);
    EXPECT_EQ(reopened.Keys(), (std::vector<std::pair<std::string, int>>{{"Saved", 1}}));
}

TEST_F(PrefsStoreTest, AStoreThatCannotBeWrittenIsReadAndSaysSoOnce) {
    {
        PrefsStore store(folder);
        store.SetInt("Level", 4);
        store.SetInt("Coin", 120);
    }
    test::FailingDiskVfs disk;
    disk.ReadOnly(true);
    LogCapture log;
    {
        PrefsStore store(folder);
        EXPECT_TRUE(store.ReadOnly());
        EXPECT_FALSE(store.Persistent());
        EXPECT_EQ(store.Keys(), (std::vector<std::pair<std::string, int>>{{"Coin", 120}, {"Level", 4}}));
        store.SetInt("Level", 5);
        // Neither call can save anything here, and neither may add to the single warning checked
        // below.
        store.Commit();
        store.EndFrame();
        EXPECT_EQ(store.GetInt("Level"), 5) << "play goes on in memory";
        EXPECT_FALSE(store.Sync());
        EXPECT_FALSE(store.Backup());
    }
    ASSERT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
    EXPECT_NE(log.Entries().back().message.find("nothing is saved"), std::string::npos) << log.Entries().back().message;
    disk.ReadOnly(false);
    // The file still holds 4: the 5 lived only in the read-only store's memory.
    EXPECT_EQ(PrefsStore(folder).GetInt("Level"), 4);
}

// A fresh profile's first coin is a key first written mid-match: the store makes room for
// such keys when it loads and again at every full sync (scene loads), so the write allocates
// nothing. Five new keys a round, long ones included, more than one load's room in all.
TEST_F(PrefsStoreTest, KeysFirstWrittenMidMatchTakeRoomMadeBeforehand) {
    std::vector<std::pair<std::string, int>> written;
    // Built ahead so that making the strings is not counted. Values run from -5 to 4, and key 9
    // has 41 characters, too long for the usual in-place storage of short strings.
    for (int i = 0; i < 10; ++i) written.emplace_back("Key " + std::to_string(i) + std::string(i * 4, '.'), i - 5);
    {
        PrefsStore store(folder);
        for (size_t round = 0; round < 2; ++round) {
            long long allocations = 0;
            {
                const testing_support::AllocationCounter counter;
                // Round 0 writes keys 0 to 4 and round 1 keys 5 to 9, so each write adds a new
                // key.
                for (size_t i = round * 5; i < round * 5 + 5; ++i) store.SetInt(written[i].first, written[i].second);
                allocations = counter.count();
            }
            if (testing_support::AllocationCounter::available()) { EXPECT_EQ(allocations, 0) << "round " << round; }
            // The default 99 lies outside the written values; round 1 starts with value 0, which a
            // default of 0 could not tell from a missing key.
            EXPECT_EQ(store.GetInt(written[round * 5].first, 99), written[round * 5].second);
            // Besides saving, this full sync makes the room that the next round's new keys use.
            EXPECT_TRUE(store.Sync());
        }
    }
    std::sort(written.begin(), written.end());
    EXPECT_EQ(PrefsStore(folder).Keys(), written);
}

TEST(PrefsFacadeTest, FallsBackToMemoryAndForwardsToTheCurrentStore) {
    Prefs::SetCurrent(nullptr);
    Prefs::SetInt("FacadeKey", 7);
    EXPECT_EQ(Prefs::GetInt("FacadeKey"), 7);

    PrefsStore store;
    Prefs::SetCurrent(&store);
    // The value set without a current store stays in the fallback and is not copied into the new
    // one.
    EXPECT_FALSE(Prefs::HasKey("FacadeKey"));
    Prefs::SetInt("FacadeKey", 8);
    EXPECT_EQ(store.GetInt("FacadeKey"), 8);
    Prefs::DeleteKey("FacadeKey");
    EXPECT_FALSE(store.HasKey("FacadeKey"));
    // The facade was given a pointer to a local store, so it is detached before that store is
    // destroyed.
    Prefs::SetCurrent(nullptr);
    EXPECT_EQ(Prefs::GetInt("FacadeKey"), 7);
    // The fallback kept this key across the switch, so it is removed to leave nothing for other
    // tests.
    Prefs::DeleteKey("FacadeKey");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// After each case, what a power cut could leave: every unsynced write lost.
TEST(PrefsDurabilityTest, CommitMakesTheFrameAndEverythingBeforeItSurviveAPowerCut) {
    // The last case commits in a frame that changes nothing, which must still make the earlier
    // frame durable.
    struct Case {
        const char* name;
        bool changeInTheCommittedFrame;
        bool commit;
        bool survives;
    };
    const Case cases[] = {
        {"LazyFrame", true, false, false},
        {"CommittedFrame", true, true, true},
        {"CommitInALaterFrameWithoutChanges", false, true, true},
    };
    for (const Case& c : cases) {
        test::TempFolder temp;
        // Installed before the store opens its database, so its writes are watched, and destroyed
        // after the store closes. The image folder lies outside the watched one.
        test::PowerCutVfs vfs(temp / "data");
        std::filesystem::create_directories(temp / "data");
        DataFolder folder(temp / "data");
        PrefsStore store(folder);
        // Makes the new database itself durable first, so that the power cut can only take the
        // frames written below.
        ASSERT_TRUE(store.Sync());
        // Waits until the frame's batch is committed, so a value missing from the image was lost
        // for want of a sync, not because its write had not happened yet.
        auto endFrame = [&store] {
            uint64_t batch = store.EndFrame();
            while (store.LastCommittedBatch() < batch) std::this_thread::yield();
        };
        store.SetInt("Earlier", 1);
        endFrame();
        if (c.changeInTheCommittedFrame) store.SetInt("Coin", 150);
        if (c.commit) store.Commit();
        endFrame();

        // With loseAll set, the seed picks nothing and the result is the same on each run. The
        // store is still open, so its closing cannot sync anything first.
        vfs.PowerCutImage(temp / "image", 0, true);
        DataFolder image(temp / "image");
        EXPECT_EQ(PrefsStore(image).GetInt("Earlier"), c.survives ? 1 : 0) << c.name;
    }
}

}  // namespace
}  // namespace engine
