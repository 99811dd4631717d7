#pragma once
#include <array>
#include <memory>

#include "platform/render/Material.h"

namespace game::cars {

// A car's three materials, as MaterialChange hands them out: _material1 (the car's colour,
// also its trails and indicator), _material2 (trim) and _material3 (lights and windows).
struct CarPaint {
    std::shared_ptr<engine::Material> body;
    std::shared_ptr<engine::Material> trim;
    std::shared_ptr<engine::Material> accent;

    static constexpr int kCount = 6;
    // Paint `index` (wrapped into 0..kCount-1) as fresh materials, from a palette colour-blind
    // eyes tell apart when the player's setting is on.
    static CarPaint Make(int index);
};

}  // namespace game::cars
