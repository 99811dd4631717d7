#pragma once

#include "app/journal/JournalCodec.h"

namespace engine {
class World;
}

namespace app {

class JournalRecorder;

// In a window, before anything else: the panel offering to resume the match the game was
// stopped in. Resume rebuilds it (MatchCatchUp) and hands it over paused, with the 3-2-1;
// Discard drops the journal and nothing is paid, as when a match is killed. The panel runs
// in the window's own frames (a browser's frames are the page's to give): AfterFrame is
// asked after each until the player has chosen.
class ResumeOffer {
public:
    enum class Outcome { Waiting, Resumed, Discarded, Failed };

    // Shows the panel.
    ResumeOffer(engine::World& world, Journal journal, JournalRecorder& recorder);
    // Waiting until the player chooses; then, with the match caught up or the journal
    // dropped, what came of it.
    Outcome AfterFrame();

private:
    enum class Choice { None, Resume, Discard };

    Outcome Resume();

    engine::World& world_;
    Journal journal_;
    JournalRecorder& recorder_;
    Choice choice_ = Choice::None;
};

}  // namespace app
