#pragma once

namespace game::results {

// The way into the chest room after a win, shared by the leaderboard's Continue and the level
// complete panel's REPLAY: the room is the match's last reward and reloads the arena itself,
// so leaving the results that way skips no prize.
class ChestRoomDoor {
public:
    // Opens the live game manager's chest room; false, opening nothing, when there is none.
    static bool Open();
};

}  // namespace game::results
