/*
 * Moves and closes an owned file descriptor; -1 marks a handle that owns nothing, so a moved-from
 * handle closes nothing.
 */
#include "platform/services/DataFile.h"

#include <unistd.h>

namespace engine {

DataFile& DataFile::operator=(DataFile&& other) noexcept {
    if (this != &other) {
        Close();
        descriptor_ = other.descriptor_;
        other.descriptor_ = -1;
    }
    return *this;
}

void DataFile::Close() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
}

}  // namespace engine
