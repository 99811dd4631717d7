#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// The CRC-32 of IEEE 802.3 (as PNG and zip use it). Pass the previous result as `crc` to
// continue over a second buffer.
uint32_t Crc32(const void* data, size_t size, uint32_t crc = 0);

}  // namespace engine
