#pragma once
#include <algorithm>
#include <array>

namespace game {

// How hard the computer-driven cars hit the player's car at each level: the details one of
// their saw cuts knocks off before the player's side armour takes its 10 a level.
//
// With a flat 40 the balance lab played 59-71 % won at level 1, 80-95 % at level 2 and
// 94-100 % from level 3 on: each part the player fits (the armour most) outgrew the bots. From
// level 2 the player has side armour, from level 6 the heavy one, and the gun, wheel shields
// and bigger saws come in between; each step below makes up for what was fitted, so that a
// cut costs the player 34-45 details after the armour. Level 1 is eased from 40: bots that
// turn on the move instead of on the spot reach the player more often, and 40 won only 53-56 %.
// With this table the lab (200 careers of 60 matches, docs/lab.html) plays 62-71 % won at
// every level: harder bots stay beatable and easy ones are no walk-over.
class BotTuning {
public:
    static constexpr std::array<int, 10> kMeleeOnPlayer = {
        38,  // level 1: no armour yet
        44,  // level 2: the first side armour (34 after it)
        52,  // level 3: and a gun
        53,  // level 4: and wheel shields
        54,  // level 5: and the big saw
        63,  // level 6: the heavy armour (43 after it)
        63,  // level 7: and spikes
        63,  // level 8: and the twin gun
        65,  // level 9: and the mega saw
        65,  // level 10 (only a saved experience above level 9's reaches it)
    };

    // Level 0 (the tutorial) hits as level 1; a saved level past the table as the last.
    static constexpr int MeleeOnPlayer(int level) {
        const int at = std::clamp(level, 1, static_cast<int>(kMeleeOnPlayer.size())) - 1;
        return kMeleeOnPlayer[static_cast<size_t>(at)];
    }
};

}  // namespace game
