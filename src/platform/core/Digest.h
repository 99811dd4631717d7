#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/core/Math.h"

namespace engine {

// A 64-bit running hash (FNV-1a) of world state for telling two runs apart: floats go in
// by their bits, so two states hash equal only when they are bit-identical. Cheap enough to
// run over every car of a match once a second.
class Digest {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001b3ull;
    }
    void Add(uint64_t v) { Add(&v, sizeof v); }
    void Add(double v) { Add(&v, sizeof v); }
    void Add(float v) { Add(&v, sizeof v); }
    void Add(const Vector3& v) { Add(&v[0], sizeof(float) * 3); }
    void Add(const Quaternion& q) { Add(&q[0], sizeof(float) * 4); }
    void Add(std::string_view text) {
        Add(static_cast<uint64_t>(text.size()));
        Add(text.data(), text.size());
    }

    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace engine
