#pragma once
#include "platform/core/Script.h"

namespace game {

// The frame-rate read-out along the bottom edge: frames per second, a frame's cost in
// milliseconds and the quality governor's level, over the last second. F3 shows and hides
// it; it starts as the "ShowFps" setting says.
class FpsReadout final : public engine::Script {
public:
    bool shown = false;

    void OnStart() override;
    void OnFrame() override;
    void OnGuiPass(engine::GuiEvent& event) override;

    void Fields(engine::FieldVisitor& v) override { v("shown", shown); }
};

}  // namespace game
