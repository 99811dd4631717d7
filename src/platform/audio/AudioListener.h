#pragma once
#include "platform/core/Math.h"

namespace engine {

// What an arena sound sounds like from the camera: full volume within refDistance, then an
// inverse fall-off, silence past maxDistance; panned by the side of the camera it is on.
class AudioListener {
public:
    struct Heard {
        float gain = 1;
        float pan = 0;
    };

    float refDistance = 25;
    float maxDistance = 120;
    // How far a sound straight to the side pans (1 would be one ear only).
    float panWidth = 0.8f;

    // `right` is the camera's right direction; it need not be normalised.
    void Place(Vector3 position, Vector3 right);
    Heard Hear(Vector3 source) const;

private:
    Vector3 position_{0};
    Vector3 right_{1, 0, 0};
};

}  // namespace engine
