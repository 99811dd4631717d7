#pragma once
#include "platform/core/Math.h"
#include "platform/core/Script.h"

namespace game {

// On creation gives the entity's renderer its own material in a random colour, drawn
// uniformly in HSV within the ranges (each 0 to 1), alpha 1.
class RandomColor : public engine::Script {
public:
    float hueMin = 0;
    float hueMax = 1;
    float saturationMin = 0;
    float saturationMax = 1;
    float valueMin = 0;
    float valueMax = 1;

    void OnCreate() override;

    // HSV in [0, 1] each (hue wraps) to RGB, alpha 1.
    static engine::Color HsvToRgb(float hue, float saturation, float value);

    void Fields(engine::FieldVisitor& v) override {
        v("hueMin", hueMin);
        v("hueMax", hueMax);
        v("saturationMin", saturationMin);
        v("saturationMax", saturationMax);
        v("valueMin", valueMin);
        v("valueMax", valueMax);
    }
};

}  // namespace game
