/*
 * Paints every SpriteArt entry into one grid texture and looks the finished sprites up by name.
 * The first call to either public method builds the whole set in a function-local static, and
 * nothing changes it afterwards, so a pointer from Get stays good between calls. Each lookup scans
 * the list and compares names.
 */
#include "platform/ui/SpriteLibrary.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteArt.h"
#include "platform/ui/SpriteCanvas.h"

namespace engine {
namespace {

constexpr int kColumns = 8;

struct Library {
    std::unique_ptr<Texture> atlas;
    std::vector<Sprite> sprites;

    Library() {
        const auto entries = SpriteArt::Entries();
        // Rounds up so a part-filled last row still gets space: 9 entries give (9 + 7) / 8 = 2
        // rows.
        const int rows = (static_cast<int>(entries.size()) + kColumns - 1) / kColumns;
        const int size = SpriteLibrary::kSpriteSize;
        atlas = std::make_unique<Texture>(kColumns * size, rows * size);
        sprites.reserve(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            // Slots fill row by row: entry 10 goes to column 2, row 1, at (256, 128).
            const int x = static_cast<int>(i % kColumns) * size;
            const int y = static_cast<int>(i / kColumns) * size;
            SpriteCanvas canvas(*atlas, x, y, size, size);
            entries[i].paint(canvas);
            // Half a texel in from the slot's edges keeps neighbours from bleeding in when filtered.
            const Rect pixels{x + 0.5f, y + 0.5f, size - 1.0f, size - 1.0f};
            sprites.emplace_back(entries[i].name, *atlas, pixels, Vector4(entries[i].border));
        }
    }
};

const Library& Instance() {
    static const Library library;
    return library;
}

}  // namespace

const Sprite* SpriteLibrary::Get(std::string_view name) {
    for (const Sprite& s : Instance().sprites) {
        if (s.name() == name) return &s;
    }
    Log::Warning("SpriteLibrary: no sprite named " + std::string(name));
    return nullptr;
}

const Texture& SpriteLibrary::atlas() { return *Instance().atlas; }

}  // namespace engine
