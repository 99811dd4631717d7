/*
 * Measures and rasterizes glyphs of a TrueType font through stb_truetype. The constructor parses
 * the bytes and stores the metrics in font units; the measuring methods scale those to the
 * requested size, while AtlasFor hands out atlases created on demand. A font that fails to load is
 * still an object: valid() is false, its measurements are 0 and Rasterize returns false.
 */
#include "platform/ui/Font.h"

#include <climits>
#include <cstdint>
#include <fstream>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "platform/core/Log.h"
#include "platform/ui/FontAtlas.h"

namespace engine {

// stb_truetype does not copy the font: info points into data, so data must stay unchanged for as
// long as info is used.
struct Font::Impl {
    std::vector<uint8_t> data;
    stbtt_fontinfo info{};
    bool valid = false;
    float unitsPerEm = 1;
    int ascent = 0, descent = 0, lineGap = 0;
    // Advances of the Latin-1 range in font units, looked up once.
    std::array<int, 256> advances{};
    // Kerning of ASCII pairs in font units, looked up on first use: the library searches the
    // font's table on every call, and labels are laid out every frame.
    static constexpr int kKernRange = 128;
    // Zero is a genuine kerning value, so an entry not yet looked up needs a mark of its own.
    static constexpr int16_t kUnknown = INT16_MIN;
    std::array<int16_t, kKernRange * kKernRange> kerning;
};

const Font& Font::Default() {
    // Loaded on the first call and kept until the program exits; Load returns a font object even
    // when reading fails, so the dereference holds.
    static const std::unique_ptr<Font> font = Load(std::string(BLOCKWRECK_ASSETS) + "/fonts/DejaVuSans-Bold.ttf");
    return *font;
}

std::unique_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::vector<uint8_t> bytes;
    if (file) {
        // The file was opened at its end, so the position is its size. A failed tellg gives -1,
        // which the check below treats like an empty file.
        const std::streamsize size = file.tellg();
        file.seekg(0);
        if (size > 0) {
            bytes.resize(static_cast<size_t>(size));
            if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) bytes.clear();
        }
    }
    auto font = std::make_unique<Font>(std::move(bytes));
    if (!font->valid()) Log::Error("Font: cannot load " + path);
    return font;
}

Font::Font(std::vector<uint8_t> ttf) : impl_(std::make_unique<Impl>()) {
    impl_->kerning.fill(Impl::kUnknown);
    impl_->data = std::move(ttf);
    if (impl_->data.empty()) return;
    const int offset = stbtt_GetFontOffsetForIndex(impl_->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl_->info, impl_->data.data(), offset)) return;
    // For a one-pixel em the scale is 1 / unitsPerEm, so its inverse recovers the units: 1/2048
    // gives 2048. The negated comparison also turns away NaN.
    const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, 1.0f);
    if (!(scale > 0)) return;
    impl_->unitsPerEm = 1.0f / scale;
    stbtt_GetFontVMetrics(&impl_->info, &impl_->ascent, &impl_->descent, &impl_->lineGap);
    for (uint32_t c = 0; c < 256; ++c) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(c), &advance, &bearing);
        impl_->advances[c] = advance;
    }
    // Set last, so each early return above leaves the font invalid.
    impl_->valid = true;
}

Font::~Font() = default;

bool Font::valid() const { return impl_->valid; }

float Font::Ascent(float size) const { return valid() ? impl_->ascent * size / impl_->unitsPerEm : 0; }
// The font stores descent as a negative number below the baseline; the sign is flipped to give a
// distance.
float Font::Descent(float size) const { return valid() ? -impl_->descent * size / impl_->unitsPerEm : 0; }

float Font::LineHeight(float size) const {
    // Subtracting the negative descent adds it: ascent 800, descent -200 and gap 100 in an em of
    // 1000 give 22 at size 20.
    return valid() ? (impl_->ascent - impl_->descent + impl_->lineGap) * size / impl_->unitsPerEm : 0;
}

float Font::Advance(uint32_t codepoint, float size) const {
    if (!valid()) return 0;
    int advance = 0;
    if (codepoint < 256) {
        advance = impl_->advances[codepoint];
    } else {
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(codepoint), &advance, &bearing);
    }
    return advance * size / impl_->unitsPerEm;
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
    if (!valid()) return 0;
    int units = 0;
    if (left < Impl::kKernRange && right < Impl::kKernRange) {
        // The table is laid out by left character: 'A' (65) and 'V' (86) share entry 65 * 128 + 86
        // = 8406. It can be filled from this const method because impl_ is a pointer.
        int16_t& cached = impl_->kerning[left * Impl::kKernRange + right];
        if (cached == Impl::kUnknown) {
            cached = static_cast<int16_t>(
                stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right)));
        }
        units = cached;
    } else {
        units = stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right));
    }
    return units * size / impl_->unitsPerEm;
}

FontAtlas& Font::AtlasFor(float pixelSize) const {
    // Takes the first size not below pixelSize, or the last one if all are smaller.
    size_t bucket = 0;
    while (bucket + 1 < kAtlasSizes.size() && kAtlasSizes[bucket] < pixelSize) ++bucket;
    auto& atlas = atlases_[bucket];
    if (!atlas) atlas = std::make_unique<FontAtlas>(*this, kAtlasSizes[bucket]);
    return *atlas;
}

bool Font::Rasterize(uint32_t codepoint, int pixelSize, std::vector<uint8_t>& bitmap, int& width, int& height,
                     int& xOffset, int& yOffset) const {
    // Cleared first so that a failed call leaves zero sizes and offsets; the bitmap is then
    // untouched.
    width = height = xOffset = yOffset = 0;
    if (!valid()) return false;
    const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    width = std::max(0, x1 - x0);
    height = std::max(0, y1 - y0);
    // The offsets run from the glyph's origin to the top left of its box with y pointing down, so
    // yOffset is negative for a glyph rising above the baseline.
    xOffset = x0;
    yOffset = y0;
    bitmap.assign(static_cast<size_t>(width) * height, 0);
    // A glyph without an outline, such as a space, succeeds with an empty bitmap.
    if (width == 0 || height == 0) return true;
    // The stride equals the width, so the rows are packed without padding.
    stbtt_MakeCodepointBitmap(&impl_->info, bitmap.data(), width, height, width, scale, scale,
                              static_cast<int>(codepoint));
    return true;
}

}  // namespace engine
