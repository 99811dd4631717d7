/*
 * Checks a loading screen that fills its bar over a set time and then brings in the next scene of
 * the build list. LoaderWorld puts the canvas, bar and loader into one of three scenes and loads
 * that scene at once; the tests run frames of 1/60 second and watch the bar and the build index.
 */
#include "flow/SceneLoader.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/UiImage.h"

namespace {

using game::SceneLoader;

// Three scenes; the loading screen sits in `loaderScene` with its bar.
struct LoaderWorld {
    engine::World world{engine::WorldOptions{1}};
    engine::UiImage* bar = nullptr;

    LoaderWorld(int loaderScene, float fillDuration) {
        std::vector<engine::SceneDefinition> list;
        for (int i = 0; i < 3; ++i) {
            // The builder stores the bar through `this`, so a LoaderWorld must stay at the address
            // where it was constructed.
            list.push_back({"Scene" + std::to_string(i), [=, this](engine::Scene& s) {
                                // The other scenes stay empty, so a load is not followed by
                                // another one from the scene it brings in.
                                if (i != loaderScene) return;
                                engine::Entity* canvas = s.CreateEntity("LoadingCanvas");
                                bar = s.CreateEntity("Bar", canvas)->Add<engine::UiImage>();
                                // Starts away from 0, while the first frame expects a fill near 0,
                                // so the loader has to set the bar itself.
                                bar->fillAmount = 0.25f;
                                auto* loader = canvas->Add<SceneLoader>();
                                loader->loadingSlider = bar;
                                loader->fillDuration = fillDuration;
                            }});
        }
        world.SetBuildList(std::move(list));
        world.LoadSceneNow(loaderScene);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.RunFrame(1.0f / 60.0f);
    }
};

TEST(SceneLoaderTest, TheBarFillsOverFillDurationThenTheNextSceneComesIn) {
    LoaderWorld w(0, 2);
    float last = -1;
    while (w.world.time().time < 1.95) {
        w.Step();
        ASSERT_EQ(w.world.scene().buildIndex(), 0) << "too early at " << w.world.time().time;
        EXPECT_GE(w.bar->fillAmount, last);
        // The fill lags the clock by one frame: at 1.0 seconds of a 2 second fill about 0.49 is
        // expected.
        EXPECT_NEAR(w.bar->fillAmount, (w.world.time().time - 1.0 / 60) / 2, 0.02);
        last = w.bar->fillAmount;
    }
    EXPECT_GT(last, 0.9f);
    // The scene may change a few frames after the bar is full. The limit of ten makes a load that
    // never comes fail the test instead of hanging it.
    for (int frame = 0; frame < 10 && w.world.scene().buildIndex() == 0; ++frame) w.Step();
    EXPECT_EQ(w.world.scene().buildIndex(), 1);
    EXPECT_GE(w.world.time().time, 2.0);
    EXPECT_LT(w.world.time().time, 2.1);
}

TEST(SceneLoaderTest, WithoutAFillDurationTheNextSceneComesInOnTheFirstFrame) {
    for (float duration : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        LoaderWorld w(1, duration);
        w.Step();
        EXPECT_EQ(w.world.scene().buildIndex(), 2) << duration;
    }
}

TEST(SceneLoaderTest, TheLastSceneHasNoSuccessorAndLoadsNothing) {
    engine::LogCapture log;
    LoaderWorld w(2, 0.5f);
    w.Step(120);
    EXPECT_EQ(w.world.scene().buildIndex(), 2);
    // The single load is the one made by the LoaderWorld constructor; 120 frames are 2 seconds,
    // well past the fill.
    EXPECT_EQ(w.world.sceneLoadCount(), 1);
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 1);
}

TEST(SceneLoaderTest, AMissingBarOnlyLeavesNothingToFill) {
    LoaderWorld w(0, 0.5f);
    // Detached first, so that only the bar goes and the canvas with its loader stays. The 40
    // frames last about 0.67 seconds, longer than the 0.5 second fill.
    w.bar->entity().SetParent(nullptr);
    engine::Destroy(&w.bar->entity());
    w.Step(40);
    EXPECT_EQ(w.world.scene().buildIndex(), 1);
}

}  // namespace
