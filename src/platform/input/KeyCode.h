#pragma once
#include <string_view>

namespace engine {

// The keys the game can name. Scripts use the names ("space", "left shift", "a", "7", "up");
// the enum is the index into the keyboard state.
enum class KeyCode : unsigned char {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Tab, Backspace, Delete,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F3,
    Count
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// The key with this name, or KeyCode::None. Names are lower case, as scripts write them.
KeyCode KeyCodeFromName(std::string_view name);
// The name scripts use for the key; "" for None.
std::string_view KeyCodeName(KeyCode key);

}  // namespace engine
