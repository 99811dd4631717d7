#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

// The sun: a directional light shining along its transform's forward. The first active one
// lights the world and casts the shadows; without one the render system's default is used.
class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    // 0: no shadows, 1: shadowed surfaces get ambient light only.
    float shadowStrength = 0.75f;

    Light() = default;
    Light(const Light& other) = default;

    void Fields(FieldVisitor& v) override;

protected:
    void OnAttach() override;
    void OnDetach() override;
};

}  // namespace engine
