#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FontAtlas;

// A TrueType font: metrics at any size (sizes are em heights in whatever unit the caller lays
// out in) and glyph atlases rasterised per size bucket, so text is crisp from small labels to
// the 400-unit countdown. A font that failed to load measures and draws nothing. The atlases
// grow on first use of a size or a glyph; steady-state drawing allocates nothing.
class Font {
public:
    // Bucket sizes in pixels; a request uses the smallest bucket at least as large (or the largest).
    static constexpr std::array<int, 17> kAtlasSizes = {10, 13, 16, 20, 24, 30, 36, 44, 54, 64,
                                                        80, 96, 120, 150, 190, 240, 300};

    // The game's font (DejaVu Sans Bold from assets/fonts), loaded on first use.
    static const Font& Default();
    // Loads a .ttf file; logs and returns an empty font on failure.
    static std::unique_ptr<Font> Load(const std::string& path);

    explicit Font(std::vector<uint8_t> ttf);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    bool valid() const;
    // Distance from the baseline up to the top of tall glyphs, and down to the lowest, for an
    // em size `size` (descent is positive).
    float Ascent(float size) const;
    float Descent(float size) const;
    float LineHeight(float size) const;
    float Advance(uint32_t codepoint, float size) const;
    float Kerning(uint32_t left, uint32_t right, float size) const;

    // The atlas of the bucket for glyphs drawn `pixelSize` pixels tall (per em).
    FontAtlas& AtlasFor(float pixelSize) const;

    // Rasterises one glyph at an em size in pixels into an 8-bit coverage bitmap. (xOffset,
    // yOffset) place the bitmap's top-left corner relative to the pen on the baseline, y down.
    bool Rasterize(uint32_t codepoint, int pixelSize, std::vector<uint8_t>& bitmap, int& width, int& height,
                   int& xOffset, int& yOffset) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    mutable std::array<std::unique_ptr<FontAtlas>, kAtlasSizes.size()> atlases_;
};

}  // namespace engine
