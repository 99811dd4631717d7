#pragma once
#include <algorithm>
#include <array>

namespace game {

// How hard the computer-driven cars hit the player's car at each level: the details one of
// their saw cuts knocks off before the player's side armour takes its 10 a level.
//
// The balance lab's career player buys what a player would: the parts as they unlock, then
// the garage's health steps (each gives the car 50 more details to lose before it dies: 291
// with none, 641 with all seven). The steps' prices (ShopCatalogue) spread them over the
// career, so the table grows with what a player of that level owns (the steps below are the
// lab's medians). The old table (38 ... 65), made for a player who never bought health, let
// such a player win 95-100 % from level 4. With this one the lab (200 careers of 60 matches,
// docs/lab.html) plays 68-77 % won at every level but level 8 (81 %); it takes 6-9 cuts to
// kill the player at every level, the last levels' extra weapons making up for the fewer.
class BotTuning {
public:
    static constexpr std::array<int, 10> kMeleeOnPlayer = {
        38,   // level 1: no armour, no health yet
        42,   // level 2: the first side armour (32 after it)
        55,   // level 3: a gun; one health step
        60,   // level 4: wheel shields; three steps
        68,   // level 5: the big saw; four steps
        92,   // level 6: the heavy armour (72 after it); five steps
        104,  // level 7: spikes; six steps
        118,  // level 8: the twin gun; all seven
        132,  // level 9: the mega saw
        132,  // level 10 (only a saved experience above level 9's reaches it)
    };

    // Level 0 (the tutorial) hits as level 1; a saved level past the table as the last.
    static constexpr int MeleeOnPlayer(int level) {
        const int at = std::clamp(level, 1, static_cast<int>(kMeleeOnPlayer.size())) - 1;
        return kMeleeOnPlayer[static_cast<size_t>(at)];
    }
};

}  // namespace game
