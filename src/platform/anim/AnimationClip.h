#pragma once
#include <array>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// What a clip can drive on its entity.
//   Scale           the local scale
//   RotationZ       the local rotation, as degrees about z (x of the key value)
//   PositionOffset  added to the local position (so scripts may move the entity meanwhile)
//   Alpha           the entity's CanvasGroup alpha, or else its UI graphic's colour alpha
enum class AnimatedProperty { Scale, RotationZ, PositionOffset, Alpha };

struct AnimationKey {
    float time = 0;
    Vector3 value{0};
};

// A short animation: per property a list of keys, interpolated linearly and held before the
// first and after the last. A looping clip wraps at `length`; a non-looping one holds its end.
class AnimationClip {
public:
    float length = 1;
    bool loop = false;

    // Adds a key (keys are kept in time order). Returns the clip for chaining.
    AnimationClip& Key(AnimatedProperty property, float time, Vector3 value);
    AnimationClip& Key(AnimatedProperty property, float time, float value) {
        return Key(property, time, Vector3(value));
    }

    bool Animates(AnimatedProperty property) const { return !Track(property).empty(); }
    // The property's value at a clip time in seconds (before wrapping).
    Vector3 Sample(AnimatedProperty property, float time) const;
    // Where a playing clip is after `elapsed` seconds: wrapped when looping, else clamped.
    float ClipTime(float elapsed) const;

    // The small clips the game's scenes use.
    // Uniform scale from `from` over `peak` (at 60% of the time) to `to`.
    static AnimationClip ScalePop(float duration, float from = 0, float peak = 1.2f, float to = 1);
    static AnimationClip FadeOut(float duration);
    static AnimationClip FadeIn(float duration);
    // Side-to-side offsets of `amplitude` units, `shakes` times, back to rest at the end.
    static AnimationClip Shake(float duration, float amplitude, int shakes);
    // Turns `degrees` about z per `duration`, looping.
    static AnimationClip Spin(float duration, float degrees = 360);
    // Scale breathing between `low` and `high`, looping.
    static AnimationClip Pulse(float duration, float low = 1, float high = 1.1f);

private:
    const std::vector<AnimationKey>& Track(AnimatedProperty p) const { return tracks_[static_cast<size_t>(p)]; }
    std::array<std::vector<AnimationKey>, 4> tracks_;
};

}  // namespace engine
