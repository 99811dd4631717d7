/*
 * Turns a source position into gain and pan relative to the last accepted listener placement.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioListener::Place(Vector3 position, Vector3 right) {
    if (std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z)) position_ = position;
    const Vector3 r = math::SafeNormalize(right);
    // A direction that does not normalise to about unit length is dropped and the last one stays.
    if (glm::dot(r, r) > 0.5f) right_ = r;
}

AudioListener::Heard AudioListener::Hear(Vector3 source) const {
    const Vector3 offset = source - position_;
    const float distance = glm::length(offset);
    if (!std::isfinite(distance) || distance >= maxDistance) return {0, 0};
    Heard heard;
    if (distance > refDistance) heard.gain = refDistance / distance;
    // Fades to nothing over the last fifth of the range instead of cutting off.
    const float edge = maxDistance * 0.8f;
    // With the default range of 120 the fade starts at 96; at 108 it halves the gain.
    if (distance > edge) heard.gain *= (maxDistance - distance) / (maxDistance - edge);
    if (distance > 1e-3f) heard.pan = std::clamp(glm::dot(offset / distance, right_), -1.0f, 1.0f) * panWidth;
    return heard;
}

}  // namespace engine
