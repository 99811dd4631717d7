#pragma once
#include <cstdint>

namespace engine {

// The world's clocks. Frame time is capped at maxDeltaTime; inside a physics step, frame time
// reads as the fixed step. While the world is paused the game clock stands still and frame
// time reads 0; frameDeltaTime and realTime still run.
struct TimeState {
    double time = 0;
    float deltaTime = 0;
    float frameDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maxDeltaTime = 1.0f / 3.0f;
    double fixedTime = 0;
    int64_t frameCount = 0;
    bool inPhysicsStep = false;
    double realTime = 0;
};

// Static accessors for scripts; they read the current world's clocks.
class Time {
public:
    static float deltaTime();
    static float time();
    static double timeAsDouble();
    static float fixedDeltaTime();
    // The frame's length even while the world is paused: for what runs while paused.
    static float unscaledDeltaTime();
    static int64_t frameCount();
    static float realtimeSinceStartup();
};

}  // namespace engine
