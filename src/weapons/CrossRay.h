#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Script.h"

namespace game {

// Probes straight ahead every frame: `front` turns false when the first collider hit is
// tagged behindTag, true when it is anything else, and keeps its value when nothing is hit.
class CrossRay : public engine::Script {
public:
    std::string frontTag = "front";
    std::string behindTag = "behind";
    int targetLayer = 0;
    bool front = true;

    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
