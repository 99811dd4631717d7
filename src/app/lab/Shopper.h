#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "app/autopilot/Finger.h"
#include "app/monkey/Gesture.h"
#include "platform/core/Math.h"

namespace engine {
class Entity;
class World;
}  // namespace engine

namespace game {
class UpgradeFollowFinger;
}

namespace app {

// A career player's garage visit, with the finger: it fits the best part it can afford for an
// empty place, else for its weakest one; swaps coins for energy with "+" while energy is
// short of the capacity; buys an energy cell when the part it wants costs more than the
// capacity; with every unlocked part fitted, buys health steps; then presses PLAY. It reads the garage's own scripts for prices and locks, so
// the rules live in one place. Call Update after every frame of the garage scene.
class Shopper {
public:
    // Most steps a visit takes before it presses PLAY regardless.
    static constexpr int kMaxSteps = 40;

    explicit Shopper(engine::World& world);

    // Starts a visit (the garage has just loaded); the visit ends with the scene.
    void Begin();
    void Update();

private:
    struct Want {
        game::UpgradeFollowFinger* part = nullptr;
        engine::Entity* button = nullptr;
        int cost = 0;
    };

    void NextStep();
    std::optional<Want> BestPart(bool affordableOnly) const;
    bool Tap(std::string_view name, std::string_view within = {});
    // Opens the upgrades view to buy `offer` ("EnergyOffer" or "HealthOffer") at the next step.
    bool OpenUpgrades(std::string_view offer);
    bool Pull(const Want& want);
    void GuidePart();

    engine::World& world_;
    Finger finger_;
    Gesture gesture_;
    bool guiding_ = false;
    double restUntil_ = 0;
    int steps_ = 0;
    // 1: the upgrades view is open for offer_; 2: bought, back to the shop.
    int upgradesStage_ = 0;
    std::string_view offer_;
    bool visiting_ = false;
};

}  // namespace app
