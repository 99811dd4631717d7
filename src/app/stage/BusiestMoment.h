#pragma once
#include <string>

#include "platform/core/Ref.h"

namespace engine {
class Entity;
class World;
}  // namespace engine

namespace app {

class Autopilot;

// The arena's busiest moment: a car has just died and hands its details back one a frame
// while the player's saw strikes a critical hit on the bot with most details still on,
// sending 199 of them flying at once. The flights and the hand-back last about a second.
class BusiestMoment {
public:
    // A match lasts two minutes after its countdown: it is over well within this many frames
    // at 1/60 s. A match can end without the moment (no death while a bot keeps enough
    // details): the arena is then played again, this many times in all.
    static constexpr int kMaxFrames = 150 * 60;
    static constexpr int kAttempts = 4;

    struct Staged {
        engine::Ref<engine::Entity> dying;
        engine::Ref<engine::Entity> struck;
        // Seconds of game time into the arena when the critical hit was struck.
        double at = 0;
        // The details the strike knocked off the struck car.
        int knockedOff = 0;
    };

    // Loads the arena (the player's car with its saw and front armour, past the tutorial) and
    // lets the autopilot play it at a fixed 1/60 s with drawing held, until a car is dying
    // while a bot keeps enough details for a critical hit; then draws one frame, so the first
    // drawn frame's mesh uploads are behind, and strikes. False, with why in `error`, when no
    // such moment comes in kAttempts matches. Writes the two saved keys it needs: give it a world whose store is
    // not the player's.
    static bool Stage(engine::World& world, Autopilot& autopilot, Staged& staged, std::string& error);
};

}  // namespace app
