#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 300;  // enough for the table to span several pages

void Overwrite(const fs::path& file, std::streamoff offset, const std::string& bytes) {
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(offset);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string RandomBytes(size_t count) {
    std::mt19937 random(1234);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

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
        ASSERT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
        EXPECT_NE(log.Entries().back().message.find("damaged"), std::string::npos) << log.Entries().back().message;
        EXPECT_EQ(DamagedFiles().size(), 1u);

        bool restored = c.backup == BackupState::Good;
        EXPECT_EQ(store.GetInt("Backed"), restored ? 1 : 0);
        EXPECT_EQ(store.GetInt("progress key number 299"), restored ? 299 : 0);
        EXPECT_FALSE(store.HasKey("After"));
        store.SetInt("AfterRecovery", 3);
    }
    PrefsStore reopened(folder);
    EXPECT_EQ(reopened.GetInt("AfterRecovery"), 3);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
}

std::vector<RecoveryCase> AllCases() {
    std::vector<RecoveryCase> cases;
    for (size_t damage = 0; damage < Damages().size(); ++damage) {
        for (BackupState backup : {BackupState::Good, BackupState::Missing, BackupState::Damaged}) {
            cases.push_back({damage, backup});
        }
    }
    return cases;
}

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
            wal >> content;
            EXPECT_EQ(content, "wal");
        }
    }
    EXPECT_EQ(asideFiles, 3);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace engine
