#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace app {

// Appends little-endian numbers and short strings to a byte buffer the caller owns (and
// keeps reserved, so appending in a frame allocates nothing).
class BinaryOut {
public:
    explicit BinaryOut(std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    template <class T>
    void Put(T value) {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        bytes_.insert(bytes_.end(), raw, raw + sizeof(T));
    }
    // A length (16 bits) and the bytes; longer text is cut.
    void PutText(std::string_view text) {
        const auto size = static_cast<uint16_t>(text.size() > 0xFFFF ? 0xFFFF : text.size());
        Put(size);
        bytes_.insert(bytes_.end(), text.begin(), text.begin() + size);
    }
    size_t size() const { return bytes_.size(); }
    uint8_t* at(size_t offset) { return bytes_.data() + offset; }

private:
    std::vector<uint8_t>& bytes_;
};

}  // namespace app
