#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/DataFolder.h"
#include "platform/services/PrefsStore.h"

namespace engine {
namespace {

constexpr int kKeysPerFrame = 20;

// A store in a fresh temporary data folder, removed afterwards.
class BenchStore {
public:
    BenchStore() : folder_(MakeFolder()), store_(std::make_unique<PrefsStore>(folder_)) {
        for (int i = 0; i < kKeysPerFrame; ++i) keys_.push_back("BenchKey" + std::to_string(i));
    }
    ~BenchStore() {
        store_.reset();
        std::filesystem::remove_all(folder_.Path());
    }

    PrefsStore& Store() { return *store_; }
    // One frame of a busy script set: every key changes.
    uint64_t Frame(int value, bool durable = false) {
        for (const std::string& key : keys_) store_->SetInt(key, value);
        if (durable) store_->Commit();
        return store_->EndFrame();
    }

private:
    static std::filesystem::path MakeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "blockwreck-bench-XXXXXX").string();
        return mkdtemp(pattern.data());
    }

    DataFolder folder_;
    std::unique_ptr<PrefsStore> store_;
    std::vector<std::string> keys_;
};

// What a frame pays on the main thread: 20 writes and the hand-over to the thread.
void BM_PrefsSetIntAndEndFrame(benchmark::State& state) {
    BenchStore bench;
    int value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bench.Frame(++value));
    bench.Store().Sync();
}
BENCHMARK(BM_PrefsSetIntAndEndFrame);

// A frame's batch from SetInt until its transaction has completed on the thread.
void BM_PrefsCommitOfAFrame(benchmark::State& state) {
    BenchStore bench;
    int value = 0;
    for (auto _ : state) {
        uint64_t batch = bench.Frame(++value);
        while (bench.Store().LastCommittedBatch() < batch) std::this_thread::yield();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsCommitOfAFrame)->UseRealTime();

// The same frame paying a reward: Commit() asks for the sync, which runs on the thread
// (while it syncs, later frames' changes wait in the queue, as they would in the game).
void BM_PrefsDurableSetIntAndEndFrame(benchmark::State& state) {
    BenchStore bench;
    int value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bench.Frame(++value, true));
    bench.Store().Sync();
}
BENCHMARK(BM_PrefsDurableSetIntAndEndFrame);

// A reward frame's batch from SetInt until its synced transaction has completed on the
// thread: how long after the frame a power cut can no longer take it.
void BM_PrefsDurableCommitOfAFrame(benchmark::State& state) {
    BenchStore bench;
    int value = 0;
    for (auto _ : state) {
        uint64_t batch = bench.Frame(++value, true);
        while (bench.Store().LastCommittedBatch() < batch) std::this_thread::yield();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsDurableCommitOfAFrame)->UseRealTime();

// The full sync of a scene load: commit and WAL truncation.
void BM_PrefsSync(benchmark::State& state) {
    BenchStore bench;
    int value = 0;
    for (auto _ : state) {
        bench.Frame(++value);
        benchmark::DoNotOptimize(bench.Store().Sync());
    }
}
BENCHMARK(BM_PrefsSync)->UseRealTime();

}  // namespace
}  // namespace engine
