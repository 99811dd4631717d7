/*
 * Changes and shows the player settings through the kRows table. Change reads the saved value,
 * writes the new one and calls Refresh, which reads the settings back, so the labels show what was
 * stored and not what was asked for.
 */
#include "ui/SettingsPanel.h"

#include "platform/core/Entity.h"

namespace game {

void SettingsPanel::Change(size_t row, int step) {
    if (row >= kRows.size()) return;
    const Row& r = kRows[row];
    const int value = ReadSetting(*r.setting);
    if (r.kind == RowKind::Volume) {
        WriteSetting(*r.setting, value + (step < 0 ? -kVolumeStep : kVolumeStep));
    } else {
        // At the maximum the value wraps to the minimum, so one button reaches every choice.
        WriteSetting(*r.setting, value >= r.setting->max ? r.setting->min : value + 1);
    }
    Refresh();
}

void SettingsPanel::Refresh() {
    // Stops at the shorter list, as the number of labels may differ from kRows.
    for (size_t i = 0; i < kRows.size() && i < values.size(); ++i) {
        if (engine::Text* label = values[i].get()) label->text = Describe(kRows[i].kind, ReadSetting(*kRows[i].setting));
    }
}

void SettingsPanel::Close() { entity().SetActive(false); }

std::string SettingsPanel::Describe(RowKind kind, int value) {
    switch (kind) {
        case RowKind::Volume: return std::to_string(value) + "%";
        case RowKind::Switch: return value ? "ON" : "OFF";
        // Values other than 0 and 2 read as MEDIUM.
        case RowKind::Size: return value == 0 ? "SMALL" : value == 2 ? "LARGE" : "MEDIUM";
    }
    return {};
}

}  // namespace game
