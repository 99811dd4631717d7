#include "scenes/cars/CarPaint.h"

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
    const Color body = kBody[static_cast<size_t>(((index % kCount) + kCount) % kCount)];
    return {engine::Material::Create("Paint", body), engine::Material::Create("Trim", Color::Rgb(0.15f, 0.15f, 0.18f)),
            engine::Material::Create("Glass", Color::Rgb(0.75f, 0.9f, 1.0f))};
}

}  // namespace game::cars
