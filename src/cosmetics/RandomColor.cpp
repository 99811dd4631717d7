/*
 * Draws hue, saturation and value separately on creation, converts them to RGB and writes the
 * result to the renderer's material.
 */
#include "cosmetics/RandomColor.h"

#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void RandomColor::OnCreate() {
    engine::MeshRenderer* renderer = entity().Get<engine::MeshRenderer>();
    if (!renderer) {
        engine::Log::Warning("RandomColor on '" + entity().name() + "': no mesh renderer to colour");
        return;
    }
    float hue = engine::Random::Range(hueMin, hueMax);
    float saturation = engine::Random::Range(saturationMin, saturationMax);
    float value = engine::Random::Range(valueMin, valueMax);
    renderer->material()->color = HsvToRgb(hue, saturation, value);
}

engine::Color RandomColor::HsvToRgb(float hue, float saturation, float value) {
    float s = engine::math::Clamp01(saturation);
    float v = engine::math::Clamp01(value);
    // Wraps the hue into one turn and scales it to six sectors. NaN or infinity counts as hue 0,
    // as converting it to int would be undefined.
    float h = engine::math::Repeat(std::isfinite(hue) ? hue : 0, 1) * 6;
    int sector = static_cast<int>(h) % 6;
    float f = h - std::floor(h);
    // Hue 0.25 at full saturation and value gives h = 1.5, so sector 1 and f = 0.5; then p = 0 and
    // q = 0.5, and the colour is (0.5, 1, 0).
    float p = v * (1 - s);
    float q = v * (1 - s * f);
    float t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0: return engine::Color::Rgb(v, t, p);
        case 1: return engine::Color::Rgb(q, v, p);
        case 2: return engine::Color::Rgb(p, v, t);
        case 3: return engine::Color::Rgb(p, q, v);
        case 4: return engine::Color::Rgb(t, p, v);
        default: return engine::Color::Rgb(v, p, q);
    }
}

}  // namespace game
