#include "scenes/cars/CarPaint.h"

#include "flow/Setting.h"

namespace game::cars {

CarPaint CarPaint::Make(int index) {
    using engine::Color;
    static constexpr std::array<Color, kCount> kBody = {{
        {0.10f, 0.45f, 0.95f, 1},  // blue
        {0.90f, 0.15f, 0.15f, 1},  // red
        {0.15f, 0.75f, 0.25f, 1},  // green
        {0.98f, 0.75f, 0.10f, 1},  // yellow
        {0.60f, 0.25f, 0.85f, 1},  // purple
        {0.98f, 0.45f, 0.10f, 1},  // orange
    }};
    // Told apart by colour-blind eyes too (the common red-green and blue-yellow forms): blue,
    // vermillion, bluish green, yellow, reddish purple and orange.
    static constexpr std::array<Color, kCount> kColourBlindBody = {{
        {0.00f, 0.45f, 0.70f, 1},
        {0.84f, 0.37f, 0.00f, 1},
        {0.00f, 0.62f, 0.45f, 1},
        {0.94f, 0.89f, 0.26f, 1},
        {0.80f, 0.47f, 0.65f, 1},
        {0.90f, 0.62f, 0.00f, 1},
    }};
    const auto& palette = ReadSetting(settings::ColourBlind) == 1 ? kColourBlindBody : kBody;
    const Color body = palette[static_cast<size_t>(((index % kCount) + kCount) % kCount)];
    return {engine::Material::Create("Paint", body), engine::Material::Create("Trim", Color::Rgb(0.15f, 0.15f, 0.18f)),
            engine::Material::Create("Glass", Color::Rgb(0.75f, 0.9f, 1.0f))};
}

}  // namespace game::cars
