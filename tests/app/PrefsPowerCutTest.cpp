#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/MatchSession.h"
#include "garage/UpgradeButtonEvent.h"
#include "garage/UpgradeUIManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/services/DataFolder.h"
#include "platform/services/PowerCutVfs.h"
#include "platform/services/Prefs.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/ServicesSystem.h"
#include "platform/services/TempFolder.h"
#include "scenes/BuildList.h"

namespace {

namespace fs = std::filesystem;
using Keys = std::vector<std::pair<std::string, int>>;

// What the player sees paid or bought. A payment is shown once these have stood still for
// kShownFrames: a count-up that moves every frame or two is one payment, shown when it stops.
constexpr const char* kRewardKeys[] = {"CollectCoin",  "Coin",       "LevelExp", "Level",     "BoughtEnergy",
                                       "BoughtHealth", "FrontArmor", "Gun",      "SideShield"};
constexpr int kShownFrames = 60;

Keys Rewards(const Keys& keys) {
    Keys rewards;
    for (const auto& entry : keys) {
        for (const char* key : kRewardKeys) {
            if (entry.first == key) rewards.push_back(entry);
        }
    }
    return rewards;
}

std::string IntegrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    std::string result = sqlite3_step(statement) == SQLITE_ROW
                             ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                             : sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// Last in every frame: waits until the store's thread has committed the frame (so the
// file operations, and with them the cut points, are the same on every run), keeps the
// saved state each batch stood for, and checks the power-cut images taken meanwhile.
class PowerCutChecker : public engine::WorldSystem {
public:
    PowerCutChecker(engine::ServicesSystem& services, engine::test::PowerCutVfs& vfs, fs::path images)
        : store_(services.prefs()), images_(std::move(images)) {
        lastBatch_ = store_.EndFrame();
        snapshots_[lastBatch_] = store_.Keys();
        vfs.OnOperation([this, &vfs](uint64_t operation) {
            // The power goes before every write, truncation and sync.
            for (bool loseAll : {true, false}) {
                fs::path image = images_ / ("cut-" + std::to_string(operation) + (loseAll ? "-all" : "-some"));
                vfs.PowerCutImage(image, operation, loseAll);
                std::lock_guard lock(mutex_);
                pending_.push_back({image, store_.LastCommittedBatch()});
            }
        });
    }
    engine::SystemRole role() const override { return engine::SystemRole::TestProbe; }

    void EndFrame() override {
        const uint64_t batch = store_.EndFrame();
        if (!snapshots_.contains(batch)) {
            if (batch != lastBatch_ + 1) ++skippedBatches;
            Keys keys = store_.Keys();
            if (Rewards(snapshots_[lastBatch_]) != Rewards(keys)) {
                paying_ = true;
                stillFrames_ = 0;
            }
            snapshots_[batch] = std::move(keys);
            lastBatch_ = batch;
        }
        if (paying_ && ++stillFrames_ > kShownFrames) {
            paymentsShown_.push_back(lastBatch_);
            paying_ = false;
        }
        while (store_.LastCommittedBatch() < batch) std::this_thread::yield();
        CheckImages();
    }

    // Opens the images taken so far, as the game would after the power came back.
    void CheckImages() {
        std::vector<Pending> pending;
        {
            std::lock_guard lock(mutex_);
            pending.swap(pending_);
        }
        for (const Pending& cut : pending) Open(cut);
    }

    // Judged once the run is over, when every payment is known: a payment counts from the
    // frame its commit completed.
    void Judge() {
        CheckImages();
        for (const Opened& cut : opened_) {
            // The newest payment whose commit had completed: it and everything before it must be there.
            uint64_t shown = snapshots_.begin()->first;
            for (uint64_t payment : paymentsShown_) {
                if (payment <= cut.committed) shown = payment;
            }
            // The frame waits for each batch, so at most the next one was being written.
            const uint64_t newest = cut.committed + 1;
            // The image must be the state of a real batch whose rewards are those of a batch from
            // the shown payment on: a later frame that changed no reward may still be lost.
            bool matches = false;
            for (auto it = snapshots_.begin(); it != snapshots_.end() && it->first <= newest && !matches; ++it) {
                if (it->second != cut.keys) continue;
                for (auto at = snapshots_.lower_bound(shown); at != snapshots_.end() && at->first <= newest; ++at) {
                    matches = matches || Rewards(at->second) == Rewards(it->second);
                }
            }
            lostPayments += matches ? 0 : 1;
            if (matches && cut.integrity == "ok" && cut.warnings == 0) continue;
            ++failures;
            if (failureNotes.size() >= 5) continue;
            std::string note = cut.name + ": integrity " + cut.integrity + ", " + std::to_string(cut.warnings) +
                               " warnings, batches " + std::to_string(shown) + ".." + std::to_string(newest) +
                               (matches ? "" : " not matched; has");
            for (const auto& [key, value] : Rewards(cut.keys)) note += " " + key + "=" + std::to_string(value);
            failureNotes.push_back(note);
        }
    }

    size_t images() const { return opened_.size(); }
    size_t batches() const { return snapshots_.size(); }
    size_t payments() const { return paymentsShown_.size(); }
    int failures = 0;
    int lostPayments = 0;
    int skippedBatches = 0;
    std::vector<std::string> failureNotes;

private:
    struct Pending {
        fs::path image;
        uint64_t committed;
    };
    struct Opened {
        std::string name;
        uint64_t committed;
        Keys keys;
        std::string integrity;
        int warnings;
    };

    void Open(const Pending& cut) {
        engine::LogCapture log;
        Opened& opened = opened_.emplace_back();
        {
            engine::DataFolder folder(cut.image);
            engine::PrefsStore store(folder);
            opened.keys = store.Keys();
        }
        opened.name = cut.image.filename().string();
        opened.committed = cut.committed;
        opened.integrity = IntegrityOf(cut.image / engine::PrefsStore::kFileName);
        opened.warnings = log.CountAtLeast(engine::LogLevel::Warning);
        fs::remove_all(cut.image);
    }

    engine::PrefsStore& store_;
    fs::path images_;
    std::map<uint64_t, Keys> snapshots_;
    std::vector<uint64_t> paymentsShown_;
    uint64_t lastBatch_ = 0;
    bool paying_ = false;
    int stillFrames_ = 0;
    std::mutex mutex_;
    std::vector<Pending> pending_;
    std::vector<Opened> opened_;
};

// A world whose store lives in a folder watched by the power-cut file system, with a
// player past the tutorial who owns the first saw and has coins to spend.
class PrefsPowerCutTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(temp / "data");
        fs::create_directories(temp / "images");
        world.SetBuildList(game::BuildList());
        world.System<engine::InputSystem>();
        services.UseDataFolder(temp / "data");
        for (const auto& [key, value] : Keys{{"TipScene", 1}, {"FrontArmor", 1}, {"Level", 1}, {"Coin", 2},
                                             {"CollectCoin", 5000}, {"startedBuy", 1}}) {
            engine::Prefs::SetInt(key, value);
        }
        ASSERT_TRUE(services.prefs().Sync());
        checker = &world.InstallSystem(
            std::make_unique<PowerCutChecker>(services, vfs, temp / "images"));
    }
    void TearDown() override {
        vfs.OnOperation(nullptr);
        checker->Judge();
        EXPECT_EQ(checker->failures, 0) << testing::PrintToString(checker->failureNotes);
        EXPECT_EQ(checker->skippedBatches, 0) << "a frame was committed in two batches: its first state is unknown";
        std::printf("%zu batches, %zu payments shown; %zu power cuts: %d lost a shown payment, %d failed\n",
                    checker->batches(), checker->payments(), checker->images(), checker->lostPayments, checker->failures);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.RunFrame(app::MatchSession::kFrameTime);
    }

    engine::test::TempFolder temp;
    engine::test::PowerCutVfs vfs{temp / "data"};
    engine::World world{engine::WorldOptions{5}};
    engine::ServicesSystem& services = world.System<engine::ServicesSystem>();
    PowerCutChecker* checker = nullptr;
};

TEST_F(PrefsPowerCutTest, AMatchKeepsEveryRewardItShowed) {
    app::MatchSession session(world, 1, true);
    ASSERT_TRUE(session.Play(world.SceneIndexOf("Arena"), -1, false)) << session.error();
    // Through the reward count-up, the coins and experience, to the next arena.
    Step(600);
    EXPECT_GT(checker->payments(), 0u);
    EXPECT_GT(checker->images(), 100u);
}

TEST_F(PrefsPowerCutTest, GaragePurchasesAreKeptOnceShown) {
    world.LoadSceneNow(world.SceneIndexOf("Upgrade"));
    Step(40);
    auto* shop = world.scene().Find("GarageCanvas")->Get<game::UpgradeUIManager>();
    auto* garage = world.scene().Find("Background")->Get<game::UpgradeButtonEvent>();
    ASSERT_TRUE(shop && garage);
    for (int round = 0; round < 3; ++round) {
        shop->AddEnergy();
        Step(kShownFrames + 2);
        shop->AddHealth();
        Step(kShownFrames + 1);
        garage->AddGem();
        Step(kShownFrames + 3);
    }
    EXPECT_EQ(services.prefs().GetInt("BoughtEnergy"), 3);
    EXPECT_EQ(services.prefs().GetInt("BoughtHealth"), 3);
    EXPECT_GE(checker->payments(), 9u);
}

}  // namespace
