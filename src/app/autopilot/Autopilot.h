#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "app/autopilot/CarSight.h"
#include "app/autopilot/DrivingPlan.h"
#include "app/autopilot/Finger.h"
#include "app/autopilot/Thumb.h"
#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace game {
class GameManager;
class MovraStandardInput;
}  // namespace game

namespace app {

// Plays the arena as a player's finger does. It lives outside the scenes, between frames:
// after each frame it looks at what the screen shows (the cars, the controls, the panels)
// and queues the next frame's pointer input. In a match it holds the joystick towards where
// DrivingPlan says, as unsteadily as a thumb does (Thumb), and taps the gear button to back
// off; after the match it presses the results' buttons once they have been on screen long
// enough to read, landing a little off their middle. It never writes game state. No
// allocation per frame once a scene's cars have been seen.
class Autopilot {
public:
    // Seconds a results button is on screen before it is pressed.
    static constexpr double kReadSeconds = 0.6;
    // The leaderboard's button comes 0.8 s after the board and the reward counts up from
    // 0.8 s to about 1.9 s: the button waits this long and until the coins have been still
    // for kCoinsSettledSeconds.
    static constexpr double kCountUpSeconds = 1.3;
    static constexpr double kCoinsSettledSeconds = 0.5;
    // With no button to press for this long, the level complete panel's replay button is.
    static constexpr double kGiveUpSeconds = 8;
    // Share of the joystick's range the finger pushes.
    static constexpr float kStickPush = 0.9f;
    // A tap lands up to this share of a button's size off its middle.
    static constexpr float kTapSpread = 0.2f;

    explicit Autopilot(engine::World& world);

    // Reads the frame just run; queues input for the next.
    void Update();
    // Lifts the finger and forgets the stick and any tap, for another hand to take the
    // screen; the next Update starts afresh.
    void LetGo();
    // Its own generator: a journal keeps its state so a resumed match is driven on as before.
    engine::RandomGenerator& random() { return random_; }

private:
    enum class TapStage { None, Lift, Press, Release };

    void StartScene();
    bool ContinueTap();
    void StartTap(engine::Vector2 at);
    void Drive(const game::GameManager& manager);
    bool SeeCars(const game::GameManager& manager);
    void HoldStick(engine::Vector2 direction);
    void PressResults(const game::GameManager& manager);
    std::optional<engine::Vector2> VisiblePoint(const engine::Entity& target);

    engine::World& world_;
    Finger finger_;
    DrivingPlan plan_;
    Thumb thumb_;
    // Seeded once from the world's generator: it seeds each match's plan and thumb and places
    // the taps, so the player's slips repeat for a seed and take nothing from the game's own
    // random numbers later on.
    engine::RandomGenerator random_;
    int sceneLoads_ = -1;

    std::vector<engine::Ref<engine::Entity>> cars_;
    // The player car's input script: it knows the joystick and the gear button.
    engine::Ref<game::MovraStandardInput> input_;
    std::vector<CarSight> bots_;
    CarSight self_;
    float selfFraction_ = 1;

    TapStage tap_ = TapStage::None;
    engine::Vector2 tapAt_{0, 0};
    // A finger on the stick landed there; the stick's base is under it.
    bool onStick_ = false;
    engine::Vector2 stickBase_{0, 0};

    engine::Ref<engine::Button> shownButton_;
    double shownSince_ = 0;
    // Since the last press, or since a button to press was last seen; -1 before the results.
    double waitingSince_ = -1;
    std::optional<int> lastCoins_;
    double coinsSince_ = 0;
};

}  // namespace app
