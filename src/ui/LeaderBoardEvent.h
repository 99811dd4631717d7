#pragma once
#include "platform/core/Script.h"

namespace game {

// The leaderboard's continue button: loads the scene after the active one in build order in
// the background. The arena is last in the build list, so past its end the garage "Upgrade"
// follows instead.
class LeaderBoardEvent : public engine::Script {
public:
    void ContinueButton();
};

}  // namespace game
