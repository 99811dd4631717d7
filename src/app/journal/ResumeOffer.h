#pragma once

#include "app/journal/JournalCodec.h"

namespace engine {
class World;
}

namespace app {

class JournalRecorder;

// In a window, before anything else: the panel offering to resume the match the game was
// stopped in. Resume rebuilds it (MatchCatchUp) and hands it over paused, with the 3-2-1;
// Discard drops the journal and nothing is paid, as when a match is killed.
class ResumeOffer {
public:
    enum class Outcome { Resumed, Discarded, Failed, Quit };

    // Runs real-time frames of the panel until the player chooses or the window closes.
    static Outcome Run(engine::World& world, Journal journal, JournalRecorder& recorder);
};

}  // namespace app
