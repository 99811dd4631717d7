/*
 * Encodes an RGBA image as a PNG in memory and writes it to disk. Encode builds the header, image
 * data and end chunks in that order, with PutChunk framing each one. The pixel rows are first
 * gathered into one buffer, then wrapped as a zlib stream of stored blocks. An empty output means
 * the image was rejected, and Write relies on this to return before it opens the file.
 */
#include "platform/render/PngWriter.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "platform/core/Checksum.h"

namespace engine {
namespace {
// PNG stores its integers with the highest byte first, and the zlib checksum uses the same order.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.insert(out.end(), {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                           static_cast<uint8_t>(v)});
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so its start is marked after
    // the length is written.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, Crc32(out.data() + start, out.size() - start));
}
}  // namespace

uint32_t PngWriter::Adler32(const uint8_t* data, size_t size) {
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < size; ++i) {
        // Reducing at every byte keeps both sums below 65521, so they fit in 16 bits each. The
        // single byte 97 gives a = 98 and b = 98, hence 0x00620062.
        a = (a + data[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void PngWriter::Encode(const Image& image, std::vector<uint8_t>& out) {
    out.clear();
    if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) return;
    out.insert(out.end(), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(image.width));
    PutU32(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    PutChunk(out, "IHDR", header);

    // Scanlines top-down, each led by filter byte 0.
    const size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * image.height);
    // The image holds its bottom row first, while PNG wants the top row first.
    for (int y = image.height - 1; y >= 0; --y) {
        raw.push_back(0);
        const uint8_t* src = image.rgba.data() + row * y;
        raw.insert(raw.end(), src, src + row);
    }
    std::vector<uint8_t> zlib{0x78, 0x01};
    constexpr size_t kMaxBlock = 65535;
    // A stored block has a 16-bit length, so longer data is split: a 200x200 image has 200 rows of
    // 801 bytes, 160200 in all, giving blocks of 65535, 65535 and 29130.
    for (size_t pos = 0; pos < raw.size() || pos == 0; pos += kMaxBlock) {
        const size_t length = std::min(kMaxBlock, raw.size() - pos);
        const bool last = pos + length >= raw.size();
        zlib.push_back(last ? 1 : 0);
        // The length goes low byte first, followed by its complement: 40100 is 0x9CA4 and becomes
        // A4 9C 5B 63.
        zlib.insert(zlib.end(), {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                                 static_cast<uint8_t>(~length), static_cast<uint8_t>(~length >> 8)});
        zlib.insert(zlib.end(), raw.begin() + pos, raw.begin() + pos + length);
        if (last) break;
    }
    // Taken over the unwrapped rows, without the block headers.
    PutU32(zlib, Adler32(raw.data(), raw.size()));
    PutChunk(out, "IDAT", zlib);
    PutChunk(out, "IEND", {});
}

bool PngWriter::Write(const std::string& path, const Image& image) {
    std::vector<uint8_t> bytes;
    Encode(image, bytes);
    if (bytes.empty()) return false;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace engine
