#pragma once
#include "platform/core/Script.h"

namespace game {

// The frame-rate read-out along the bottom edge: frames per second, a frame's cost in
// milliseconds and the quality governor's level, over the last second. F3 shows and hides
// it; it starts as the "ShowFps" setting says, and follows the setting when it is switched
// (the pause menu's settings are in the match).
class FpsReadout final : public engine::Script {
public:
    bool shown = false;

    void OnStart() override;
    void OnFrame() override;
    void OnGuiPass(engine::GuiEvent& event) override;

    void Fields(engine::FieldVisitor& v) override { v("shown", shown); }

private:
    // The setting as last read.
    bool setting_ = false;
};

}  // namespace game
