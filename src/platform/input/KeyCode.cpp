/*
 * Translates between key names and codes through one table indexed by code, matching names
 * exactly, case included.
 */
#include "platform/input/KeyCode.h"

#include <array>

namespace engine {
namespace {

// The order must follow the KeyCode values, because both lookups cast between index and code; a
// name out of place would stand for another key.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "space", "return", "escape", "tab", "backspace", "delete",
    "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
    "up", "down", "left", "right",
    "f3",
};

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    if (name.empty()) return KeyCode::None;
    for (int i = 1; i < kKeyCodeCount; ++i) {
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    }
    return KeyCode::None;
}

std::string_view KeyCodeName(KeyCode key) {
    int index = static_cast<int>(key);
    // Both ends are checked, so a value outside the table gives an empty view.
    return index > 0 && index < kKeyCodeCount ? kNames[index] : std::string_view{};
}

}  // namespace engine
