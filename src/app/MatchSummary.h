#pragma once
#include <iosfwd>
#include <vector>

#include "app/MatchRecord.h"

namespace app {

// A few lines per match for a person: the result, the standings with each car's health, and
// the coins ("CollectCoin") before and after.
class MatchSummary {
public:
    static void Print(std::ostream& out, const std::vector<MatchRecord>& matches);

private:
    static void PrintMatch(std::ostream& out, size_t number, const MatchRecord& match);
};

}  // namespace app
