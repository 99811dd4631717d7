#pragma once

namespace engine {

// An open file in the data folder, closed when the handle goes away. Move-only.
class DataFile {
public:
    DataFile() = default;
    explicit DataFile(int descriptor) : descriptor_(descriptor) {}
    ~DataFile() { Close(); }
    DataFile(DataFile&& other) noexcept : descriptor_(other.descriptor_) { other.descriptor_ = -1; }
    DataFile& operator=(DataFile&& other) noexcept;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    bool IsOpen() const { return descriptor_ >= 0; }
    // Safe to call twice.
    void Close();

private:
    int descriptor_ = -1;
};

}  // namespace engine
