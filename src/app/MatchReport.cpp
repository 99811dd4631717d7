/*
 * Builds the JSON text by appending to a single string that is passed by reference from ToJson
 * down through the helpers. ToJson writes the outer object, AppendMatch writes one record and
 * hands its cars, saved values, events and simulation figures to their own appenders. Those write
 * a complete object with no separator around it, so commas and line breaks are the caller's job.
 * No state is kept between calls.
 */
#include "app/MatchReport.h"

#include <cmath>
#include <cstdio>

#include "platform/services/JsonString.h"

namespace app {
namespace {

// Writes four decimals, so 0.01667 comes out as 0.0167 and a value that is not finite as 0.0000.
void AppendNumber(std::string& out, double value) {
    // JSON has no NaN or infinity.
    if (!std::isfinite(value)) value = 0;
    // Holds 31 characters and the terminator: with the point and four decimals taken off, 26
    // remain for the sign and the whole digits.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    out += buffer;
}

// Adds only the colon and space, so the quotes around the key have to come from
// JsonString::Append. The value must be appended straight after.
void AppendKey(std::string& out, std::string_view key) {
    engine::JsonString::Append(out, key);
    out += ": ";
}

void AppendBool(std::string& out, bool value) { out += value ? "true" : "false"; }

}  // namespace

std::string MatchReport::ToJson(uint32_t seed, const std::vector<MatchRecord>& matches) {
    std::string out = "{\"seed\": " + std::to_string(seed) + ", \"matches\": [";
    for (size_t i = 0; i < matches.size(); ++i) {
        // The separator goes before an element, so the first gets just the line break and no comma
        // is left after the last.
        out += i ? ",\n  " : "\n  ";
        AppendMatch(out, matches[i]);
    }
    // Without matches the array closes on the same line, giving "matches": []}.
    out += matches.empty() ? "]}\n" : "\n]}\n";
    return out;
}

void MatchReport::AppendMatch(std::string& out, const MatchRecord& match) {
    out += "{";
    AppendKey(out, "result");
    engine::JsonString::Append(out, ToString(match.result));
    out += ", ";
    AppendKey(out, "endReason");
    engine::JsonString::Append(out, ToString(match.endReason));
    out += ", ";
    AppendKey(out, "seconds");
    AppendNumber(out, match.seconds);
    out += ", ";
    AppendKey(out, "frames");
    out += std::to_string(match.frames);
    out += ",\n   ";
    AppendKey(out, "cars");
    out += "[";
    for (size_t i = 0; i < match.cars.size(); ++i) {
        out += i ? ",\n     " : "\n     ";
        AppendCar(out, match.cars[i]);
    }
    out += "],\n   ";
    AppendKey(out, "standings");
    out += "[";
    // The order of the array is the ranking: the first name is the car placed first.
    for (size_t i = 0; i < match.standings.size(); ++i) {
        if (i) out += ", ";
        engine::JsonString::Append(out, match.standings[i]);
    }
    out += "],\n   ";
    AppendKey(out, "prefsBefore");
    AppendSaved(out, match.prefsBefore);
    out += ",\n   ";
    AppendKey(out, "prefsAfter");
    AppendSaved(out, match.prefsAfter);
    out += ",\n   ";
    AppendKey(out, "analytics");
    out += "[";
    for (size_t i = 0; i < match.analytics.size(); ++i) {
        if (i) out += ", ";
        AppendEvent(out, match.analytics[i]);
    }
    out += "],\n   ";
    AppendKey(out, "haptics");
    out += std::to_string(match.haptics);
    out += ", ";
    AppendKey(out, "resumed");
    AppendBool(out, match.resumed);
    out += ", ";
    AppendKey(out, "sim");
    AppendSim(out, match.sim);
    out += "}";
}

void MatchReport::AppendCar(std::string& out, const CarRecord& car) {
    out += "{";
    AppendKey(out, "name");
    engine::JsonString::Append(out, car.name);
    out += ", ";
    AppendKey(out, "mainPlayer");
    AppendBool(out, car.mainPlayer);
    // Integer counts share one loop, which writes the comma before each key. That relies on "name"
    // and "mainPlayer" being written already; the order of the table is the order in the report.
    const std::pair<const char*, int> counts[] = {{"detailCount", car.detailCount},
                                                  {"attached", car.attached},
                                                  {"knockedOff", car.knockedOff},
                                                  {"healthCount", car.healthCount}};
    for (const auto& [key, value] : counts) {
        out += ", ";
        AppendKey(out, key);
        out += std::to_string(value);
    }
    out += ", ";
    AppendKey(out, "dead");
    AppendBool(out, car.dead);
    out += ", ";
    AppendKey(out, "killCount");
    out += std::to_string(car.killCount);
    out += "}";
}

void MatchReport::AppendSaved(std::string& out, const std::vector<SavedValue>& values) {
    out += "{";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += ", ";
        AppendKey(out, values[i].first);
        // The second half of the pair is optional, so a key saved as 0 is written as 0 and stays
        // distinct from a missing one.
        out += values[i].second ? std::to_string(*values[i].second) : "null";
    }
    out += "}";
}

void MatchReport::AppendEvent(std::string& out, const engine::AnalyticsEvent& event) {
    out += "{";
    AppendKey(out, "type");
    engine::JsonString::Append(out, event.type);
    // An event carries either a name or a level in the report: type "Custom" gets "name", any
    // other type gets "level".
    if (event.type == "Custom") {
        out += ", ";
        AppendKey(out, "name");
        engine::JsonString::Append(out, event.name);
    } else {
        out += ", ";
        AppendKey(out, "level");
        out += std::to_string(event.level);
    }
    out += "}";
}

void MatchReport::AppendSim(std::string& out, const SimStats& sim) {
    // Held as doubles so that all four go through AppendNumber, which keeps an infinite ratio from
    // breaking the JSON.
    const std::pair<const char*, double> fields[] = {{"frameMsMean", sim.frameMsMean},
                                                     {"frameMsP99", sim.frameMsP99},
                                                     {"frameMsMax", sim.frameMsMax},
                                                     {"realtimeFactor", sim.realtimeFactor}};
    out += "{";
    for (size_t i = 0; i < std::size(fields); ++i) {
        if (i) out += ", ";
        AppendKey(out, fields[i].first);
        AppendNumber(out, fields[i].second);
    }
    out += "}";
}

}  // namespace app
