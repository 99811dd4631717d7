#pragma once
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace engine {

// A surface: a name and a colour (lit, opaque unless alpha < 1 is ever needed). Materials are
// shared between renderers through shared_ptr; a renderer asked for its own material gets a
// copy named "<name> (Instance)". Colour changes show on the next frame without rebuilding
// any batch or merged mesh.
class Material {
public:
    std::string name;
    Color color;
    // Blends from lit (0) to the flat colour (1), for things that glow.
    float emission = 0;
    // Drawn into the shadow map. A flat floor shades nothing under it and costs a full map of
    // fill each frame.
    bool castsShadows = true;

    explicit Material(std::string name, Color color = {}) : name(std::move(name)), color(color) {}

    static std::shared_ptr<Material> Create(std::string name, Color color = {}) {
        return std::make_shared<Material>(std::move(name), color);
    }
    std::shared_ptr<Material> CreateInstance() const {
        auto copy = std::make_shared<Material>(*this);
        copy->name = name + " (Instance)";
        return copy;
    }
};

}  // namespace engine
