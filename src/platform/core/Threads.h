#pragma once

namespace engine {

// The web build has no threads (so any static host can serve it, without cross-origin
// isolation): the engine's background writers do their work on the calling thread there.
#ifdef __EMSCRIPTEN__
inline constexpr bool kHaveThreads = false;
#else
inline constexpr bool kHaveThreads = true;
#endif

}  // namespace engine
