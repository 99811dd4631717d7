/*
 * Damages or removes a closed preferences store and checks that the next start repairs it. One
 * suite crosses each kind of damage with a good, missing or damaged backup; another recreates the
 * states an interrupted repair leaves behind. Both first write a store whose backup lacks the last
 * change, alter the files directly, then reopen it while capturing the log. Values tell where the
 * data came from, and file names tell what became of the old database. A repair must cost exactly
 * one warning, and a first start none.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"
#include "platform/services/PrefsDatabase.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 300;  // enough for the table to span several pages

// Opening for both input and output keeps the existing content, so only the given range changes;
// output alone would empty the file first.
void Overwrite(const fs::path& file, std::streamoff offset, const std::string& bytes) {
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(offset);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The fixed seed gives the same bytes on each run, so a failing case can be repeated.
std::string RandomBytes(size_t count) {
    std::mt19937 random(1234);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// The result is a sound SQLite file without a prefs table, so an integrity check alone can't tell
// that it is unusable as a store.
void ReplaceWithForeignDatabase(const fs::path& file) {
    fs::remove(file);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
}

struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
};

// RecoveryCase stores an index into this list. Truncated keeps half the file plus 100 bytes, so
// 40960 bytes become 20580, which ends inside a page. ZeroedPage clears bytes 8192 to 12287 and
// leaves the header readable, while ZeroedHeader clears just the first 100 bytes.
const std::vector<DamageCase>& Damages() {
    static const std::vector<DamageCase> cases = {
        {"Truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2 + 100); }},
        {"ZeroedPage", [](const fs::path& f) { Overwrite(f, 4096 * 2, std::string(4096, '\0')); }},
        {"ZeroedHeader", [](const fs::path& f) { Overwrite(f, 0, std::string(100, '\0')); }},
        {"RandomBytes", [](const fs::path& f) { Overwrite(f, 0, RandomBytes(fs::file_size(f))); }},
        {"ForeignSchema", ReplaceWithForeignDatabase},
    };
    return cases;
}

// CaseName uses these values as indexes into its name table, so the order of both must stay the
// same.
enum class BackupState { Good, Missing, Damaged };

struct RecoveryCase {
    size_t damage;
    BackupState backup;
};

class PrefsRecoveryTest : public ::testing::TestWithParam<RecoveryCase> {
protected:
    fs::path File() const { return temp / PrefsStore::kFileName; }
    fs::path BackupFile() const { return temp / PrefsStore::kBackupFileName; }

    // A store whose backup holds "Backed" but not "After".
    void WriteStore() {
        // The store's destructor saves "After" when this function returns, so the damage is done
        // to a closed file. A failed ASSERT here leaves only this helper, not the calling test.
        PrefsStore store(folder);
        for (int i = 0; i < kKeys; ++i) store.SetInt("progress key number " + std::to_string(i), i);
        store.SetInt("Backed", 1);
        ASSERT_TRUE(store.Backup());
        store.SetInt("After", 2);
    }

    // The moved-aside database files, without their -wal and -shm companions.
    std::vector<fs::path> DamagedFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(temp.Path())) {
            std::string name = entry.path().filename().string();
            bool companion = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.starts_with("prefs.sqlite3.damaged-") && !companion) found.push_back(entry.path());
        }
        return found;
    }

    // Declared before the folder, which is built from its path; members are initialized in this
    // order and destroyed in reverse.
    test::TempFolder temp;
    DataFolder folder{temp.Path()};
};

TEST_P(PrefsRecoveryTest, DamagedStoreIsMovedAsideAndReplaced) {
    const RecoveryCase& c = GetParam();
    WriteStore();
    Damages()[c.damage].damage(File());
    if (c.backup == BackupState::Missing) fs::remove(BackupFile());
    if (c.backup == BackupState::Damaged) Overwrite(BackupFile(), 0, RandomBytes(fs::file_size(BackupFile())));

    LogCapture log;
    {
        PrefsStore store(folder);
        ASSERT_TRUE(store.Persistent());
        // The count includes errors, so a damaged backup must not add a message of its own to the
        // one about the store.
        ASSERT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
        EXPECT_NE(log.Entries().back().message.find("damaged"), std::string::npos) << log.Entries().back().message;
        EXPECT_EQ(DamagedFiles().size(), 1u);

        bool restored = c.backup == BackupState::Good;
        // Without a usable backup the store starts empty and GetInt gives its default 0. Key 299
        // is the last of the 300 written, so it shows that the whole table came back.
        EXPECT_EQ(store.GetInt("Backed"), restored ? 1 : 0);
        EXPECT_EQ(store.GetInt("progress key number 299"), restored ? 299 : 0);
        // This holds for a good backup too: the key was written after the backup, so finding it
        // would mean data was taken from the damaged file.
        EXPECT_FALSE(store.HasKey("After"));
        store.SetInt("AfterRecovery", 3);
    }
    // The block above closed the repaired store, so this start reads what it saved. The warning
    // count below must stay at 1, as the repair is not repeated.
    PrefsStore reopened(folder);
    EXPECT_EQ(reopened.GetInt("AfterRecovery"), 3);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
}

// Pairs each damage with each backup state: 5 damages times 3 states give 15 cases.
std::vector<RecoveryCase> AllCases() {
    std::vector<RecoveryCase> cases;
    for (size_t damage = 0; damage < Damages().size(); ++damage) {
        for (BackupState backup : {BackupState::Good, BackupState::Missing, BackupState::Damaged}) {
            cases.push_back({damage, backup});
        }
    }
    return cases;
}

// Joins both parts, so damage 1 with a missing backup becomes "ZeroedPageNoBackup". GoogleTest
// needs unique names made of letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<RecoveryCase>& info) {
    static const char* const kBackups[] = {"GoodBackup", "NoBackup", "DamagedBackup"};
    return std::string(Damages()[info.param.damage].name) + kBackups[static_cast<int>(info.param.backup)];
}

INSTANTIATE_TEST_SUITE_P(Damages, PrefsRecoveryTest, ::testing::ValuesIn(AllCases()), CaseName);

TEST(PrefsRecoveryNamingTest, WalAndShmMoveAsideWithTheFile) {
    test::TempFolder temp;
    DataFolder folder(temp.Path());
    fs::path file = temp / PrefsStore::kFileName;
    std::ofstream(file) << RandomBytes(8192);
    std::ofstream(temp / "prefs.sqlite3-wal") << "wal";
    std::ofstream(temp / "prefs.sqlite3-shm") << "shm";
    LogCapture log;
    PrefsStore store(folder);

    int asideFiles = 0;
    for (const auto& entry : fs::directory_iterator(temp.Path())) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with("prefs.sqlite3.damaged-")) continue;
        ++asideFiles;
        if (name.ends_with("-wal")) {
            std::ifstream wal(entry.path());
            std::string content;
            // The original text shows that the old WAL itself was moved, not one SQLite made
            // later.
            wal >> content;
            EXPECT_EQ(content, "wal");
        }
    }
    EXPECT_EQ(asideFiles, 3);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// What a start can find when the store went missing, or when a repair was cut short at one
// of its steps (moving the damaged file aside, copying the backup, renaming the copy).
struct LostStoreCase {
    const char* name;
    std::function<void(const fs::path& folder)> leave;
};

const fs::path kAside = "prefs.sqlite3.damaged-20260101T000000Z";

// A WAL holding a row the backup lacks, as a store killed before its checkpoint leaves it.
std::string WalWithExtraRow(const fs::path& folder) {
    // Works on a copy of the backup, so neither the real store nor its backup changes while the
    // WAL is made.
    fs::path scratch = folder / "scratch.sqlite3";
    fs::copy_file(folder / PrefsStore::kBackupFileName, scratch);
    sqlite3* db = nullptr;
    sqlite3_open(scratch.c_str(), &db);
    // With automatic checkpoints off, the inserted row stays in the WAL and is not moved into the
    // main file.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; INSERT INTO prefs VALUES('FromWal', 9)",
                 nullptr, nullptr, nullptr);
    // Read while the connection is open, since closing the last connection normally checkpoints
    // the WAL and deletes it.
    std::ifstream in(scratch.string() + "-wal", std::ios::binary);
    std::string wal((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(scratch.string() + suffix);
    return wal;
}

std::string HalfOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.substr(0, bytes.size() / 2);
}

const std::vector<LostStoreCase>& LostStores() {
    static const std::vector<LostStoreCase> cases = {
        {"Missing", [](const fs::path& d) { fs::remove(d / PrefsStore::kFileName); }},
        {"Empty", [](const fs::path& d) { fs::resize_file(d / PrefsStore::kFileName, 0); }},
        {"CutWhileMovingAside",
         [](const fs::path& d) {
             std::string wal = WalWithExtraRow(d);
             // Only the main file has moved; the WAL and shm written next keep the live name, as
             // if the repair stopped between the renames. SQLite could replay that WAL into
             // whatever database next takes the name.
             fs::rename(d / PrefsStore::kFileName, d / kAside);
             std::ofstream(d / "prefs.sqlite3-wal", std::ios::binary) << wal;
             std::ofstream(d / "prefs.sqlite3-shm") << "shm";
         }},
        {"CutWhileCopyingTheBackup",
         [](const fs::path& d) {
             fs::rename(d / PrefsStore::kFileName, d / kAside);
             // Half a backup under the temporary name must not be taken for a finished copy.
             std::ofstream(d / "prefs.sqlite3.restoring", std::ios::binary) << HalfOf(d / PrefsStore::kBackupFileName);
         }},
        {"CutBeforeRenamingTheCopy",
         [](const fs::path& d) {
             fs::rename(d / PrefsStore::kFileName, d / kAside);
             fs::copy_file(d / PrefsStore::kBackupFileName, d / "prefs.sqlite3.restoring");
         }},
    };
    return cases;
}

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const LostStoreCase& c, std::ostream* out) { *out << c.name; }

class PrefsLostStoreTest : public ::testing::TestWithParam<LostStoreCase> {
protected:
    test::TempFolder temp;
    DataFolder folder{temp.Path()};
};

TEST_P(PrefsLostStoreTest, TheBackupIsRestoredWithOneWarning) {
    {
        PrefsStore store(folder);
        store.SetInt("Backed", 1);
        ASSERT_TRUE(store.Backup());
        store.SetInt("After", 2);
    }
    GetParam().leave(temp.Path());

    LogCapture log;
    {
        PrefsStore store(folder);
        EXPECT_TRUE(store.Persistent());
        EXPECT_EQ(store.GetInt("Backed"), 1);
        EXPECT_FALSE(store.HasKey("FromWal")) << "a WAL left behind was replayed into the restored store";
        EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
        EXPECT_FALSE(fs::exists(temp / "prefs.sqlite3.restoring"));
        // The next scene load backs up again: it must back up the progress, not defaults.
        ASSERT_TRUE(store.Backup());
    }
    // This temporary store opens and closes within the statement, a second start on the restored
    // file.
    EXPECT_EQ(PrefsStore(folder).GetInt("Backed"), 1);
    std::string problem;
    EXPECT_TRUE(PrefsDatabase::IsSound(temp / PrefsStore::kBackupFileName, problem)) << problem;
    // Only the three cut cases create this name. Of those, just CutWhileMovingAside left a WAL,
    // which must now carry the moved file's name.
    if (fs::exists(temp / kAside)) {
        EXPECT_EQ(fs::exists(temp / "prefs.sqlite3-wal"), false);
        EXPECT_EQ(fs::exists(temp / (kAside.string() + "-wal")), GetParam().name == std::string("CutWhileMovingAside"))
            << "a WAL left behind joins the file it belongs to";
    }
}

INSTANTIATE_TEST_SUITE_P(States, PrefsLostStoreTest, ::testing::ValuesIn(LostStores()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsLostStoreNoBackupTest, AMissingStoreWithoutABackupIsAFirstStart) {
    test::TempFolder temp;
    DataFolder folder(temp.Path());
    LogCapture log;
    PrefsStore store(folder);
    EXPECT_TRUE(store.Persistent());
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace engine
