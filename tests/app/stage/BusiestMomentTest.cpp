/*
 * Checks the staged busiest moment at two levels. The first test calls the staging code on a world
 * it builds itself and inspects the two cars it hands back; the second runs the complete headless
 * command and reads its printed report. A scope guard redirects the temp folder around the second
 * run, so that leftovers can be counted.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "app/autopilot/Autopilot.h"
#include "app/stage/BusiestMoment.h"
#include "combat/HitRules.h"
#include "combat/ParentCalculater.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/ServicesSystem.h"
#include "scenes/BuildList.h"

namespace {

// Points the temp folder at a private one while it lives, so the count of what the stage leaves
// behind is not disturbed by other runs sharing the machine's temp folder.
class PrivateTempFolder {
public:
    PrivateTempFolder() {
        const char* old = std::getenv("TMPDIR");
        if (old) previous_ = old;
        // The system's temp folder is looked up before TMPDIR is changed, so the private folder is
        // made inside the usual one. mkdtemp writes the unique name over the X's in place, which
        // is why the pattern is a mutable string; on failure the path stays empty and made()
        // returns false.
        std::string pattern = (std::filesystem::temp_directory_path() / "blockwreck-stage-test-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
        ::setenv("TMPDIR", path_.c_str(), 1);
    }
    ~PrivateTempFolder() {
        // An unset variable and one set to an empty string are different states, and the optional
        // keeps them apart so that each is restored as it was.
        if (previous_) ::setenv("TMPDIR", previous_->c_str(), 1);
        else ::unsetenv("TMPDIR");
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    int EntriesLeft() const {
        std::error_code ec;
        int count = 0;
        // A folder that cannot be opened counts as 0 entries, so the result means something only
        // after made() has been checked.
        for (auto it = std::filesystem::directory_iterator(path_, ec); !ec && it != std::filesystem::directory_iterator(); ++it) ++count;
        return count;
    }
    bool made() const { return !path_.empty(); }

private:
    std::filesystem::path path_;
    std::optional<std::string> previous_;
};

TEST(BusiestMoment, StagesADeathWithACriticalHitOnTheFullestBot) {
    engine::World world(engine::WorldOptions{3});
    world.System<engine::ServicesSystem>();
    world.System<engine::InputSystem>();
    auto& render = world.System<engine::RenderSystem>();
    world.SetBuildList(game::BuildList());
    // No scene is loaded here: staging receives a world with its systems and build list, and has
    // to bring it to the moment through the autopilot.
    app::Autopilot autopilot(world);
    app::BusiestMoment::Staged staged;
    std::string error;
    ASSERT_TRUE(app::BusiestMoment::Stage(world, autopilot, staged, error)) << error;

    EXPECT_FALSE(render.drawingHeld()) << "the moment itself is drawn";
    auto* dying = staged.dying ? staged.dying->Get<game::ParentCalculater>() : nullptr;
    auto* struck = staged.struck ? staged.struck->Get<game::ParentCalculater>() : nullptr;
    ASSERT_TRUE(dying && struck);
    EXPECT_TRUE(dying->die);
    EXPECT_FALSE(struck->die);
    EXPECT_FALSE(struck->mainPlayer);
    EXPECT_EQ(staged.knockedOff, game::hit_rules::kCriticalDetails);
    // The parts are counted after the hit, so the number the bot carried before it is what remains
    // plus what was knocked off. That sum is what has to exceed the threshold.
    EXPECT_GT(struck->attachedCount() + staged.knockedOff, game::hit_rules::kCriticalThreshold)
        << "only a bot above the threshold takes a critical hit";
    EXPECT_GT(staged.at, 0);
}

// Headless, the stage plays the same moments at a fixed frame time, prints each and the
// frame rate, and leaves no scratch folder behind.
TEST(BusiestMoment, TheStageCommandPlaysMomentsAndCleansUp) {
    // The guard has to exist before the command runs, since TMPDIR is read when a temp folder is
    // looked up. It also outlives the count at the end, because its destructor deletes whatever is
    // left.
    PrivateTempFolder temp;
    ASSERT_TRUE(temp.made());
    const app::CommandLine commandLine = app::CommandLine::Parse({"--stage", "busiest", "--headless", "--seconds", "2"});
    ASSERT_TRUE(commandLine.error.empty()) << commandLine.error;
    std::ostringstream out, err;
    EXPECT_EQ(app::RunGame(commandLine, out, err), 0) << err.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("moment 1: "), std::string::npos) << text;
    EXPECT_NE(text.find("moment 2: "), std::string::npos) << text;
    EXPECT_EQ(text.find("moment 3: "), std::string::npos) << "two seconds are two moments of a second each";
    EXPECT_NE(text.find("(199 knocked off)"), std::string::npos) << text;
    EXPECT_NE(text.find("fps: mean "), std::string::npos) << text;
    EXPECT_EQ(temp.EntriesLeft(), 0) << "the scratch folder is removed";
}

}  // namespace
