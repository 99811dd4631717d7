/*
 * Checks the PNG encoder from outside: two checksums against well-known reference values, then
 * chunk names and a size byte at fixed offsets.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Checksum.h"
#include "platform/render/PngWriter.h"

namespace engine {
namespace {

TEST(PngWriterTest, ChecksumsMatchTheirReferenceValues) {
    const std::string text = "123456789";
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    EXPECT_EQ(engine::Crc32(data, text.size()), 0xCBF43926u);
    const std::string wiki = "Wikipedia";
    EXPECT_EQ(PngWriter::Adler32(reinterpret_cast<const uint8_t*>(wiki.data()), wiki.size()), 0x11E60398u);
}

TEST(PngWriterTest, EncodesHeaderAndStoredBlocks) {
    // 200x100 RGBA is 80,100 bytes of scanlines: two stored blocks.
    Image image{200, 100, std::vector<uint8_t>(200 * 100 * 4, 7)};
    std::vector<uint8_t> png;
    PngWriter::Encode(image, png);
    ASSERT_GT(png.size(), 80100u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    // The width is a big-endian 32-bit number right after the IHDR name, so 200 sits in its last
    // byte, at offset 19.
    EXPECT_EQ(png[16 + 3], 200);
    EXPECT_EQ(std::string(png.end() - 8, png.end() - 4), "IEND");

    // png still holds the first picture, so this also shows that Encode empties it.
    PngWriter::Encode(Image{}, png);
    EXPECT_TRUE(png.empty());
}

}  // namespace
}  // namespace engine
