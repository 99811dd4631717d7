#pragma once
#include <array>
#include <string>
#include <vector>

#include "flow/Setting.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/ui/Text.h"

namespace game {

// The settings panel: one row per player setting, each showing its saved value. Volumes step
// by 10 with a minus and a plus; switches and the control size turn to their next choice.
// Every change is written at once through the setting's checked write, so nothing is held
// here. Reached from the home panel, the pause panel and the garage; Close hides it.
class SettingsPanel : public engine::Script {
public:
    enum class RowKind { Volume, Switch, Size };
    struct Row {
        const Setting* setting;
        const char* label;
        RowKind kind;
    };
    static constexpr int kVolumeStep = 10;
    static constexpr std::array<Row, 9> kRows{{
        {&settings::EffectsVolume, "Effects volume", RowKind::Volume},
        {&settings::MusicVolume, "Music volume", RowKind::Volume},
        {&settings::Haptics, "Vibration", RowKind::Switch},
        {&settings::LeftHanded, "Left-handed", RowKind::Switch},
        {&settings::ControlSize, "Control size", RowKind::Size},
        {&settings::AutoDrive, "Auto-drive", RowKind::Switch},
        {&settings::ColourBlind, "Colour-blind cues", RowKind::Switch},
        {&settings::ReducedMotion, "Reduced motion", RowKind::Switch},
        {&settings::ShowFps, "Show frame rate", RowKind::Switch},
    }};

    // The value labels, one per row of kRows, in its order.
    std::vector<engine::Ref<engine::Text>> values;

    void OnActivate() override { Refresh(); }
    void Fields(engine::FieldVisitor& v) override { v("values", values); }

    // A volume moves `step` steps (clamped); a switch or the size turns to its next choice
    // whatever the sign. Rows outside kRows change nothing.
    void Change(size_t row, int step);
    // Shows every row's saved value.
    void Refresh();
    void Close();

    // What a row shows for a value: "80%", "ON" / "OFF", "SMALL" / "MEDIUM" / "LARGE".
    static std::string Describe(RowKind kind, int value);
};

}  // namespace game
