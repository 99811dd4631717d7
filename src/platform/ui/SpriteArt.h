#pragma once
#include <span>

namespace engine {

class SpriteCanvas;

// The game's procedural pictures, painted in code so no screen shows a placeholder. Each entry
// names a sprite and paints it into a square canvas; `border` is its nine-slice border in
// pixels (0 for pictures that scale as a whole).
class SpriteArt {
public:
    struct Entry {
        const char* name;
        void (*paint)(SpriteCanvas&);
        float border;
    };
    static std::span<const Entry> Entries();
};

}  // namespace engine
