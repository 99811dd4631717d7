#pragma once

namespace engine {

// Limits on one voice group (the knocks of a hit, the shots of the guns), so a burst of one
// kind of sound can neither take every voice nor sound like a machine gun.
struct SoundGroup {
    // Voices of the group sounding at once; a new one replaces the oldest. 0: no cap.
    int maxVoices = 0;
    // Plays admitted per frame; later ones that frame are dropped. 0: no cap.
    int maxPerFrame = 0;
    // Each further play within one frame starts this many seconds after the one before.
    float spreadSeconds = 0;
    // Game seconds that must pass between two admitted plays.
    float minInterval = 0;
};

}  // namespace engine
