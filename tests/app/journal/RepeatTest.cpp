#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "app/MatchSession.h"
#include "app/journal/SteppedMatch.h"
#include "app/journal/MatchDigest.h"
#include "platform/core/World.h"
#include "scenes/arena/ArenaScene.h"

namespace {

using app_test::DigestTrail;
using app_test::kFirstSaw;
using app_test::SetUpArenaWorld;
using app_test::SteppedMatch;

// One autoplayed match in a world of its own, as `blockwreck --autoplay` plays it.
std::vector<uint64_t> PlayMatch(uint32_t seed) {
    engine::World world(engine::WorldOptions{seed});
    SetUpArenaWorld(world, kFirstSaw);
    auto& trail = world.InstallSystem(std::make_unique<DigestTrail>(world));
    app::MatchSession session(world, 1, true);
    EXPECT_TRUE(session.Play(world.SceneIndexOf(game::ArenaScene::kName), -1, false)) << session.error();
    return trail.digests;
}

// The digests a child process finds for the same match.
std::vector<uint64_t> PlayMatchInChild(uint32_t seed) {
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / ("blockwreck-repeat-" + std::to_string(::getpid()) + ".bin");
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::vector<uint64_t> digests = PlayMatch(seed);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(digests.data()), static_cast<std::streamsize>(digests.size() * 8));
        std::_Exit(0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    std::vector<uint64_t> digests(std::filesystem::exists(file) ? std::filesystem::file_size(file) / 8 : 0);
    std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(digests.data()), static_cast<std::streamsize>(digests.size() * 8));
    std::filesystem::remove(file);
    return digests;
}

// Worlds made one after another in one process, after whatever this process did before, and
// a fresh process all play the same match to the bit, digest for digest.
TEST(RepeatTest, TheSameSeedRepeatsExactlyAcrossWorldsAndProcesses) {
    const std::vector<uint64_t> first = PlayMatch(26);
    ASSERT_GT(first.size(), 60u) << "a match takes over a minute";
    const std::vector<uint64_t> second = PlayMatch(26);
    const std::vector<uint64_t> child = PlayMatchInChild(26);
    for (const auto* other : {&second, &child}) {
        ASSERT_EQ(other->size(), first.size());
        for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ((*other)[i], first[i]) << "first differs at frame " << (i + 1) * 60;
    }
    EXPECT_NE(PlayMatch(33), first) << "another seed plays another match";
}

// Two worlds of one process stepped in turn, frame by frame, keep apart: each plays the match
// a world alone plays, digest for digest, through to its results.
TEST(RepeatTest, TwoWorldsSteppedInTurnPlayTheSameMatch) {
    const std::vector<uint64_t> alone = PlayMatch(26);
    SteppedMatch a(26);
    SteppedMatch b(26);
    for (size_t frame = 0; frame < alone.size() * 60; ++frame) {
        a.Step();
        b.Step();
    }
    ASSERT_EQ(a.trail->digests.size(), alone.size());
    ASSERT_EQ(b.trail->digests.size(), alone.size());
    for (size_t i = 0; i < alone.size(); ++i) {
        ASSERT_EQ(a.trail->digests[i], alone[i]) << "the first world differs at frame " << (i + 1) * 60;
        ASSERT_EQ(b.trail->digests[i], alone[i]) << "the second world differs at frame " << (i + 1) * 60;
    }
}

}  // namespace
