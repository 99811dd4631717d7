#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/autopilot/Autopilot.h"
#include "app/autopilot/Finger.h"
#include "app/monkey/Gesture.h"
#include "platform/core/Random.h"

namespace engine {
class Button;
class Text;
class World;
}  // namespace engine

namespace app {

// Random touches, drags and swipes through the real input path, seeded, with a bias that makes
// progress: it taps the buttons it can see more often than empty screen, pulls shop items onto
// the car in the garage, and in a match lends the stick to the autopilot most of the time, so
// that every scene and panel is reached. It lives outside the scenes, between frames, and
// never writes game state. It counts what it reached and notices when nothing has changed on
// the screen for a minute of game time (stuck).
class Monkey {
public:
    static constexpr double kStuckSeconds = 60;
    // The monkey keeps time by the frames it sees: the game clock stands still while paused.
    static constexpr double kFrameSeconds = 1.0 / 60;

    Monkey(engine::World& world, uint32_t seed);

    // Reads the frame just run; queues input for the next.
    void Update();

    // Scene loads by scene name, and "results" / "chest room" for the panels' openings.
    const std::map<std::string, int>& reached() const { return reached_; }
    // Seconds of play at which the screen had not changed for kStuckSeconds, in the scene named.
    struct Stuck {
        double time;
        std::string scene;
    };
    const std::vector<Stuck>& stuck() const { return stuck_; }

private:
    void Notice();
    void Choose();
    void TapButton();
    void TapAnywhere();
    void Drag(float minLength, float maxLength, int frames);
    bool PullShopItem();
    void GuidePulledPart();
    uint64_t ScreenDigest();
    engine::Vector2 RandomPoint();

    engine::World& world_;
    double clock_ = 0;
    Finger finger_;
    Autopilot autopilot_;
    engine::RandomGenerator random_;
    Gesture gesture_;
    bool guiding_ = false;
    double driveUntil_ = -1;

    int sceneLoads_ = -1;
    bool resultsShown_ = false;
    bool chestShown_ = false;
    std::map<std::string, int> reached_;

    uint64_t digest_ = 0;
    double sameSince_ = 0;
    double lastLook_ = -1;
    bool reportedStuck_ = false;
    std::vector<Stuck> stuck_;
    // Scratch lists, kept so a look at the screen allocates only when the screen grows.
    std::vector<engine::Button*> buttons_;
    std::vector<engine::Text*> labels_;
};

}  // namespace app
