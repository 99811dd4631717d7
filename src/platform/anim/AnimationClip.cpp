/*
 * Stores time-ordered keys per property and builds small ready-made clips from them. A player of a
 * clip turns elapsed time into clip time with ClipTime, then passes that to Sample, which does no
 * wrapping itself.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationClip& AnimationClip::Key(AnimatedProperty property, float time, Vector3 value) {
    auto& track = tracks_[static_cast<size_t>(property)];
    // A key with a time already present goes after the existing one. Sample then uses the later
    // key from that moment on, which makes a sudden step possible.
    const auto at = std::upper_bound(track.begin(), track.end(), time,
                                     [](float t, const AnimationKey& k) { return t < k.time; });
    track.insert(at, {time, value});
    return *this;
}

float AnimationClip::ClipTime(float elapsed) const {
    // A length that is zero, negative or NaN gives 0, as does a non-finite elapsed time.
    if (!(length > 0) || !std::isfinite(elapsed)) return 0;
    // With length 2, an elapsed time of 5 gives 1.
    if (loop) return math::Repeat(elapsed, length);
    return std::clamp(elapsed, 0.0f, length);
}

Vector3 AnimationClip::Sample(AnimatedProperty property, float time) const {
    const auto& track = Track(property);
    if (track.empty()) return Vector3(0);
    if (time <= track.front().time) return track.front().value;
    if (time >= track.back().time) return track.back().value;
    // For any ordinary time, the checks above leave it strictly between the first and last keys,
    // so both neighbours exist.
    const auto next = std::upper_bound(track.begin(), track.end(), time,
                                       [](float t, const AnimationKey& k) { return t < k.time; });
    const auto previous = next - 1;
    const float span = next->time - previous->time;
    const float t = span > 0 ? (time - previous->time) / span : 1.0f;
    return previous->value + (next->value - previous->value) * t;
}

AnimationClip AnimationClip::ScalePop(float duration, float from, float peak, float to) {
    AnimationClip clip;
    clip.length = duration;
    // With the default scales and a duration of 0.5, the peak of 1.2 falls at 0.3 s, and at 0.4 s
    // the scale is back to 1.1.
    clip.Key(AnimatedProperty::Scale, 0, from).Key(AnimatedProperty::Scale, duration * 0.6f, peak)
        .Key(AnimatedProperty::Scale, duration, to);
    return clip;
}

AnimationClip AnimationClip::FadeOut(float duration) {
    AnimationClip clip;
    clip.length = duration;
    clip.Key(AnimatedProperty::Alpha, 0, 1).Key(AnimatedProperty::Alpha, duration, 0);
    return clip;
}

AnimationClip AnimationClip::FadeIn(float duration) {
    AnimationClip clip;
    clip.length = duration;
    clip.Key(AnimatedProperty::Alpha, 0, 0).Key(AnimatedProperty::Alpha, duration, 1);
    return clip;
}

AnimationClip AnimationClip::Shake(float duration, float amplitude, int shakes) {
    AnimationClip clip;
    clip.length = duration;
    // At least 1 avoids dividing by zero below; at most 64 limits the clip to 130 keys.
    shakes = std::clamp(shakes, 1, 64);
    const float step = duration / static_cast<float>(2 * shakes);
    clip.Key(AnimatedProperty::PositionOffset, 0, Vector3(0));
    for (int i = 0; i < 2 * shakes; ++i) {
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        // Each key sits in the middle of its step: duration 1 with 2 shakes puts them at 0.125,
        // 0.375, 0.625 and 0.875, alternating sides.
        clip.Key(AnimatedProperty::PositionOffset, step * (i + 0.5f), Vector3(side * amplitude, 0, 0));
    }
    clip.Key(AnimatedProperty::PositionOffset, duration, Vector3(0));
    return clip;
}

AnimationClip AnimationClip::Spin(float duration, float degrees) {
    AnimationClip clip;
    clip.length = duration;
    clip.loop = true;
    // The wrap is invisible only for whole turns; 90 degrees would snap back on each loop.
    clip.Key(AnimatedProperty::RotationZ, 0, 0).Key(AnimatedProperty::RotationZ, duration, degrees);
    return clip;
}

AnimationClip AnimationClip::Pulse(float duration, float low, float high) {
    AnimationClip clip;
    clip.length = duration;
    clip.loop = true;
    // Ends on the value it starts with, so the loop has no jump.
    clip.Key(AnimatedProperty::Scale, 0, low).Key(AnimatedProperty::Scale, duration * 0.5f, high)
        .Key(AnimatedProperty::Scale, duration, low);
    return clip;
}

}  // namespace engine
