#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/Checksum.h"

namespace fuzz {

// Rewrites the CRC-32 of every whole record, so mutated journals get past the checksum to
// the parsing and playing behind it (a fuzzer cannot guess a checksum). The layout is the
// journal's: 8 magic bytes, then records of a kind byte, a 32-bit length, the payload, the CRC.
inline void FixJournalChecksums(std::vector<uint8_t>& bytes) {
    size_t at = 8;
    while (bytes.size() >= at && bytes.size() - at >= 9) {
        uint32_t length = 0;
        std::memcpy(&length, bytes.data() + at + 1, sizeof length);
        if (length > bytes.size() - at - 9) return;
        const uint32_t crc = engine::Crc32(bytes.data() + at, 5 + length);
        std::memcpy(bytes.data() + at + 5 + length, &crc, sizeof crc);
        at += 9 + length;
    }
}

}  // namespace fuzz
