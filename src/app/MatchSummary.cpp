/*
 * Prints each record as a headline, one line per standing, then coins and vibrations. Standings
 * hold only names, so each car's health is looked up by name in the same record.
 */
#include "app/MatchSummary.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "flow/PrefsKeys.h"

namespace app {
namespace {

std::string Coins(const std::optional<int>& value) { return value ? std::to_string(*value) : "none"; }

// Returns the first car of that name, pointing into `match`, or null when there is none.
const CarRecord* FindCar(const MatchRecord& match, const std::string& name) {
    for (const CarRecord& car : match.cars) {
        if (car.name == name) return &car;
    }
    return nullptr;
}

}  // namespace

void MatchSummary::Print(std::ostream& out, const std::vector<MatchRecord>& matches) {
    for (size_t i = 0; i < matches.size(); ++i) PrintMatch(out, i + 1, matches[i]);
}

void MatchSummary::PrintMatch(std::ostream& out, size_t number, const MatchRecord& match) {
    char line[160];
    // The temporary strings live until snprintf returns, which keeps their c_str() pointers valid;
    // text beyond 159 characters is cut.
    std::snprintf(line, sizeof line, "Match %zu: %s (%s) after %.1f s of play; %lld frames, %.3f ms a frame, %.0fx real time\n",
                  number, std::string(ToString(match.result)).c_str(), std::string(ToString(match.endReason)).c_str(),
                  match.seconds, static_cast<long long>(match.frames), match.sim.frameMsMean, match.sim.realtimeFactor);
    out << line;
    for (size_t rank = 0; rank < match.standings.size(); ++rank) {
        const CarRecord* car = FindCar(match, match.standings[rank]);
        // A name without a car record is printed with health 0 and not as dead.
        std::snprintf(line, sizeof line, "  %zu. %-12s %5d%s\n", rank + 1, match.standings[rank].c_str(),
                      car ? car->healthCount : 0, car && car->dead ? "  dead" : "");
        out << line;
    }
    // A key missing from the store shows as "none", not as 0.
    out << "  Coins: " << Coins(match.Before(game::keys::CollectCoin)) << " -> "
        << Coins(match.After(game::keys::CollectCoin)) << '\n';
    out << "  Vibrations: " << match.haptics << '\n';
}

}  // namespace app
