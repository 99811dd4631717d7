#pragma once
#include <span>

#include "app/autopilot/CarSight.h"
#include "platform/core/Math.h"

namespace app {

// How the autopilot drives, decided afresh every frame from what is on screen: with health
// to spare it hunts the bot that is nearest for its strength (a weaker one counts as
// nearer) and rams it saw first; low on health it runs from every bot close by (surviving to
// the end of the clock wins). Walls push the heading back to the middle; a car that has not
// got anywhere for a second backs off in reverse gear for a moment.
class DrivingPlan {
public:
    // Below this share of its health (the health bar's fraction) the player's car flees.
    static constexpr float kFleeFraction = 0.5f;
    static constexpr float kThreatRange = 16;
    // Health points worth one unit of distance when choosing the prey.
    static constexpr float kHealthPerUnit = 6;
    static constexpr double kKeepTargetSeconds = 1.5;
    static constexpr float kStuckDistance = 1.2f;
    static constexpr double kStuckSeconds = 1.0;
    static constexpr double kReverseSeconds = 0.9;

    struct Decision {
        // Unit world direction (x, z) to steer towards.
        engine::Vector2 direction{0, 1};
        bool reverse = false;
        // The bot being hunted (index into the bots given), or -1 while fleeing.
        int target = -1;
    };

    // `arenaHalfSize`: the floor spans [-half, half] on x and z.
    explicit DrivingPlan(float arenaHalfSize) : arenaHalfSize_(arenaHalfSize) {}

    // Forgets the prey and the stuck watch (a new match).
    void Reset();
    Decision Decide(double now, const CarSight& self, float healthFraction, std::span<const CarSight> bots);

private:
    int ChoosePrey(double now, const CarSight& self, std::span<const CarSight> bots);
    engine::Vector2 FleeDirection(const CarSight& self, std::span<const CarSight> bots) const;
    engine::Vector2 WallPush(engine::Vector2 position) const;
    bool WatchForStuck(double now, engine::Vector2 position);

    float arenaHalfSize_;
    int prey_ = -1;
    double preySince_ = 0;
    engine::Vector2 anchor_{0, 0};
    double anchorTime_ = -1;
    double reverseUntil_ = -1;
};

}  // namespace app
