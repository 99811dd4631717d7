#pragma once
#include "platform/core/Routine.h"

namespace game {

class GameManager;

// The standings as the game manager reaches them. Ranking the cars and counting the rank
// reward up are the UI's work (ui/Standings), which sits above this folder: flow declares
// what it asks for and the scenes hand the game manager the UI's board. Boards are stateless
// and live as long as the program.
class StandingsBoard {
public:
    // Ranks the manager's cars and fills the in-match rows (EndList false) or the end table.
    virtual void Sort(GameManager& manager, bool EndList) const = 0;
    // Counts the rank reward, paid at the win, up on the coin read-out.
    virtual engine::Routine CountUpReward(GameManager& manager) const = 0;

protected:
    ~StandingsBoard() = default;
};

}  // namespace game
