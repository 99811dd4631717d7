/*
 * Turns a match's result and end reason into fixed words, as views of string literals that stay
 * valid for the whole run.
 */
#include "app/MatchRecord.h"

namespace app {

std::string_view ToString(MatchResult result) {
    switch (result) {
        case MatchResult::Won: return "won";
        case MatchResult::Lost: return "lost";
        case MatchResult::None: break;
    }
    // None, or a value outside the enum, ends up here.
    return "none";
}

std::string_view ToString(EndReason reason) {
    switch (reason) {
        case EndReason::Time: return "time";
        case EndReason::SixDead: return "sixDead";
        case EndReason::PlayerDead: return "playerDead";
        case EndReason::Left: return "left";
        case EndReason::None: break;
    }
    return "none";
}

}  // namespace app
