#pragma once
#include <cstdint>

namespace engine {

// The mixer's volume categories: each voice plays on one, and each has its own volume and
// pause switch. Effects are the world's sounds (held while the game is paused); Interface
// sounds (taps, jingles) play on in a pause menu.
enum class AudioBus : uint8_t { Effects = 0, Interface = 1, Music = 2 };
inline constexpr int kAudioBusCount = 3;

}  // namespace engine
