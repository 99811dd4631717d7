#pragma once
#include <vector>

#include "platform/anim/AnimatorCondition.h"

namespace engine {

// A move to state `to` when all conditions hold (and, with an exit time, once the current
// state has played that fraction of its clip). `from` -1 means from any other state.
struct AnimatorTransition {
    int from = -1;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
};

}  // namespace engine
