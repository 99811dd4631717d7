#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace engine {

// Writes RGBA8 PNG files with "stored" (uncompressed) deflate blocks: no compression library
// needed; screenshots are for tests and reports, so size does not matter.
class PngWriter {
public:
    // The image is flipped so that its bottom row ends up at the bottom of the picture.
    static bool Write(const std::string& path, const Image& image);
    static void Encode(const Image& image, std::vector<uint8_t>& out);

    static uint32_t Adler32(const uint8_t* data, size_t size);
};

}  // namespace engine
