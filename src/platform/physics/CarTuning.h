#pragma once

namespace engine {

// How a CarController's car drives: a small, nippy arcade car by default. Speeds in metres per
// second, rates in metres per second squared, turning in degrees per second.
struct CarTuning {
    float maxSpeed = 17.0f;
    float maxReverseSpeed = 7.0f;
    float acceleration = 14.0f;
    // While the motor pushes against the car's motion.
    float brakeDeceleration = 30.0f;
    // With the motor at 0.
    float coastDeceleration = 3.0f;
    float handbrakeDeceleration = 25.0f;
    // Full boost raises top speed and acceleration by these fractions.
    float boostSpeedBonus = 0.4f;
    float boostAccelerationBonus = 1.0f;
    float turnRate = 160.0f;
    // Turning grows with speed up to this speed, so a car at rest does not spin on the spot.
    float fullTurnSpeed = 5.0f;
    // Sideways slip removed per second; the handbrake lets the car slide.
    float grip = 30.0f;
    float handbrakeGrip = 8.0f;
};

}  // namespace engine
