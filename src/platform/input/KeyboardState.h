#pragma once
#include <bitset>

#include "platform/input/KeyCode.h"

namespace engine {

// Which keys are held, and which went down or up this frame. Auto-repeat never makes a new
// down edge: a key already held stays held.
class KeyboardState {
public:
    void BeginFrame();
    void Press(KeyCode key);
    void Release(KeyCode key);
    void ReleaseAll();

    bool Held(KeyCode key) const { return held_[Index(key)]; }
    bool Down(KeyCode key) const { return down_[Index(key)]; }
    bool Up(KeyCode key) const { return up_[Index(key)]; }

private:
    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }

    std::bitset<kKeyCodeCount> held_;
    std::bitset<kKeyCodeCount> down_;
    std::bitset<kKeyCodeCount> up_;
};

}  // namespace engine
