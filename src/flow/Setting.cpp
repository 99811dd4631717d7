/*
 * Reads and writes player settings in the preferences store, replacing an out-of-range saved value
 * with the default but clamping one being written.
 */
#include "flow/Setting.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/Prefs.h"

namespace game {

int ReadSetting(const Setting& setting) {
    int value = engine::Prefs::GetInt(setting.key, setting.defaultValue);
    if (value >= setting.min && value <= setting.max) return value;
    engine::Log::Warning("Setting " + std::string(setting.key) + " holds " + std::to_string(value) +
                         ", outside " + std::to_string(setting.min) + ".." +
                         std::to_string(setting.max) + "; using " +
                         std::to_string(setting.defaultValue));
    engine::Prefs::SetInt(setting.key, setting.defaultValue);
    return setting.defaultValue;
}

void WriteSetting(const Setting& setting, int value) {
    // A volume of 130 is stored as 100 here, whereas a saved 130 would read back as the default,
    // 80 for effects.
    engine::Prefs::SetInt(setting.key, std::clamp(value, setting.min, setting.max));
}

}  // namespace game
