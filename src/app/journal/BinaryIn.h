#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace app {

// Reads what BinaryOut wrote from a span of bytes. Reading past the end fails the reader
// (every later read fails too) and yields zeros, so a parser checks ok() once at the end.
class BinaryIn {
public:
    BinaryIn(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    template <class T>
    T Get() {
        T value{};
        if (!Has(sizeof(T))) return value;
        std::memcpy(&value, data_ + offset_, sizeof(T));
        offset_ += sizeof(T);
        return value;
    }
    std::string GetText() {
        const auto size = Get<uint16_t>();
        if (!Has(size)) return {};
        std::string text(reinterpret_cast<const char*>(data_ + offset_), size);
        offset_ += size;
        return text;
    }
    bool ok() const { return ok_; }
    bool atEnd() const { return offset_ == size_; }
    size_t offset() const { return offset_; }

private:
    bool Has(size_t n) {
        if (ok_ && size_ - offset_ >= n) return true;
        ok_ = false;
        return false;
    }

    const uint8_t* data_;
    size_t size_;
    size_t offset_ = 0;
    bool ok_ = true;
};

}  // namespace app
