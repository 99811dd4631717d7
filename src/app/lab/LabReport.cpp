/*
 * Turns career results into three views: JSON with the values of each match, a plain-text table
 * for the terminal, and an HTML page that embeds that same table above SVG charts. The helpers
 * condense many careers into medians per match index or counts per level, and the chart functions
 * turn such numbers into markup by string building alone. Careers may differ in length, since some
 * stop early, so each median covers only those that got that far. Nothing here is kept between
 * calls.
 */
#include "app/lab/LabReport.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "platform/services/JsonString.h"
#include "scenes/garage/ShopCatalogue.h"

namespace app {
namespace {

// Arrays sized by this have one extra entry, so a level from 1 to 10 is its own index and entry 0
// stays unused.
constexpr int kLevels = 10;

// Six significant digits without trailing zeros: 12.5 stays "12.5", and 1234567 becomes
// "1.23457e+06".
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

// The middle value of what is there; 0 for nothing.
double Median(std::vector<double> values) {
    // Works on its own copy, since sorting reorders it. 3, 1, 2 give 2; an even count such as 1,
    // 2, 3, 4 averages the middle pair to 2.5.
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

size_t LongestCareer(const std::vector<CareerResult>& careers) {
    size_t longest = 0;
    for (const CareerResult& c : careers) longest = std::max(longest, c.matches.size());
    return longest;
}

// Per match index, the median over the careers that got that far of `value(career, index)`.
template <class Fn>
std::vector<double> MedianByMatch(const std::vector<CareerResult>& careers, Fn value) {
    // Sized by the longest career, so every index has at least one value. With careers of 3 and 5
    // matches, the last two medians rest on the longer one alone.
    std::vector<double> out(LongestCareer(careers));
    for (size_t i = 0; i < out.size(); ++i) {
        std::vector<double> at;
        for (const CareerResult& c : careers) {
            if (i < c.matches.size()) at.push_back(value(c, i));
        }
        out[i] = Median(std::move(at));
    }
    return out;
}

struct LevelStats {
    std::array<int, kLevels + 1> played{};
    std::array<int, kLevels + 1> won{};
};

// A match counts at the level the player had when it started (the level after the previous).
LevelStats ByLevel(const std::vector<CareerResult>& careers) {
    LevelStats s;
    for (const CareerResult& c : careers) {
        // CareerMatch::level is the level after the match, so it is carried over to the next one.
        // Levels 1, 2, 2 after three matches count them at 1, 1 and 2.
        int level = 1;
        for (const CareerMatch& m : c.matches) {
            // Keeps the index inside the arrays: a level above 10 is counted in the row for 10.
            const int at = std::clamp(level, 1, kLevels);
            ++s.played[at];
            if (m.result == MatchResult::Won) ++s.won[at];
            level = m.level;
        }
    }
    return s;
}

// The first match (1-based) after which the career stood at `level`; 0: never.
int MatchReaching(const CareerResult& c, int level) {
    for (size_t i = 0; i < c.matches.size(); ++i) {
        // At least the level, not exactly it, so a career that jumps from 1 to 3 in its second
        // match has reached level 2 at match 2.
        if (c.matches[i].level >= level) return static_cast<int>(i + 1);
    }
    return 0;
}

// One line of a chart; the colour is used for both the line and its legend text, which is how a
// reader pairs them.
struct Series {
    std::string name;
    std::string colour;
    std::vector<double> values;
};

// A line chart of series over the match index, axes from 0.
std::string LineChart(const std::string& title, const std::string& unit, const std::vector<Series>& series) {
    // The plot area runs from x 50 to 630 and from y 30 to 270; the margins hold the title, the
    // legend and the axis texts.
    constexpr double kW = 640, kH = 300, kLeft = 50, kBottom = 30, kTop = 30;
    size_t n = 1;
    // From 0, or from the lowest value where one is negative (coins spent).
    double top = 1, bottom = 0;
    // All series share one scale, so the extremes are taken over all of them. Starting at 1 and 0
    // keeps top - bottom at 1 or more, which the division in `y` needs.
    for (const Series& s : series) {
        n = std::max(n, s.values.size());
        for (double v : s.values) {
            top = std::max(top, v);
            bottom = std::min(bottom, v);
        }
    }
    std::string svg = "<figure><svg viewBox=\"0 0 " + Number(kW) + " " + Number(kH) + "\" width=\"640\" height=\"300\">";
    svg += "<text x=\"" + Number(kLeft) + "\" y=\"18\" font-weight=\"bold\">" + title + "</text>";
    svg += "<line x1=\"" + Number(kLeft) + "\" y1=\"" + Number(kH - kBottom) + "\" x2=\"" + Number(kW - 10) + "\" y2=\"" +
           Number(kH - kBottom) + "\" stroke=\"#888\"/>";
    svg += "<text x=\"4\" y=\"" + Number(kTop + 10) + "\" font-size=\"11\">" + Number(top) + " " + unit + "</text>";
    svg += "<text x=\"" + Number(kW - 120) + "\" y=\"" + Number(kH - 8) + "\" font-size=\"11\">match " + std::to_string(n) +
           "</text>";
    // Spreads the matches evenly over the width: the third of five lands at 50 + 580 * 2 / 4 =
    // 340. A single match sits on the left edge, which avoids dividing by zero.
    auto x = [&](size_t i) { return kLeft + (kW - 10 - kLeft) * (n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0); };
    // SVG counts y downwards, so larger values are subtracted from the base: with a range of 0 to
    // 10, the value 5 lies at 270 - 240 * 0.5 = 150.
    auto y = [&](double v) { return kH - kBottom - (kH - kBottom - kTop) * (v - bottom) / (top - bottom); };
    // With negative values the axis line marks the lowest value and no longer 0, so zero gets a
    // paler line of its own.
    if (bottom < 0) {
        svg += "<line x1=\"" + Number(kLeft) + "\" y1=\"" + Number(y(0)) + "\" x2=\"" + Number(kW - 10) + "\" y2=\"" +
               Number(y(0)) + "\" stroke=\"#ccc\"/>";
        svg += "<text x=\"4\" y=\"" + Number(kH - kBottom) + "\" font-size=\"11\">" + Number(bottom) + "</text>";
    }
    // Each legend entry takes 150 units, so the names start at x 60, 210 and so on.
    int legend = 0;
    for (const Series& s : series) {
        std::string points;
        for (size_t i = 0; i < s.values.size(); ++i) points += Number(x(i)) + "," + Number(y(s.values[i])) + " ";
        svg += "<polyline fill=\"none\" stroke=\"" + s.colour + "\" stroke-width=\"2\" points=\"" + points + "\"/>";
        svg += "<text x=\"" + Number(kLeft + 10 + 150 * legend++) + "\" y=\"" + Number(kTop + 4) + "\" fill=\"" + s.colour +
               "\" font-size=\"12\">" + s.name + "</text>";
    }
    return svg + "</svg></figure>\n";
}

// `labels` must be at least as long as `values`, as both are read by the same index.
std::string BarChart(const std::string& title, const std::vector<std::string>& labels, const std::vector<double>& values,
                     const std::string& unit) {
    constexpr double kW = 640, kH = 300, kBottom = 30, kTop = 40;
    // Starts at 1, so bars that are all zero do not divide by zero. Values are expected not to be
    // negative, since the scale begins at 0.
    double top = 1;
    for (double v : values) top = std::max(top, v);
    std::string svg = "<figure><svg viewBox=\"0 0 " + Number(kW) + " " + Number(kH) + "\" width=\"640\" height=\"300\">";
    svg += "<text x=\"10\" y=\"18\" font-weight=\"bold\">" + title + "</text>";
    // Five bars get 124 units each and are drawn 116 wide, leaving 4 free on either side; the max
    // covers an empty list.
    const double slot = (kW - 20) / static_cast<double>(std::max<size_t>(1, values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
        // The tallest bar fills 230 units, so one with half its value is 115 high.
        const double h = (kH - kBottom - kTop) * values[i] / top;
        const double x = 10 + slot * static_cast<double>(i);
        svg += "<rect x=\"" + Number(x + 4) + "\" y=\"" + Number(kH - kBottom - h) + "\" width=\"" + Number(slot - 8) +
               "\" height=\"" + Number(h) + "\" fill=\"#4a7fc1\"/>";
        svg += "<text x=\"" + Number(x + 4) + "\" y=\"" + Number(kH - kBottom - h - 4) + "\" font-size=\"11\">" +
               Number(values[i]) + unit + "</text>";
        svg += "<text x=\"" + Number(x + 4) + "\" y=\"" + Number(kH - 10) + "\" font-size=\"11\">" + labels[i] + "</text>";
    }
    return svg + "</svg></figure>\n";
}

}  // namespace

// Careers keep the order of the input, which is seed order when it comes from RunLab, so the same
// results give the same text.
std::string LabReport::Json(uint32_t seed, const std::vector<CareerResult>& careers) {
    std::string out = "{\"seed\": " + std::to_string(seed) + ", \"careers\": [";
    for (size_t c = 0; c < careers.size(); ++c) {
        const CareerResult& career = careers[c];
        out += c ? ",\n  " : "\n  ";
        out += "{\"seed\": " + std::to_string(career.seed) + ", \"error\": ";
        // A career that played to its end has null here; an error is free text and goes through
        // JsonString to be a valid JSON string.
        if (career.error.empty()) out += "null";
        else engine::JsonString::Append(out, career.error);
        out += ", \"matches\": [";
        for (size_t i = 0; i < career.matches.size(); ++i) {
            const CareerMatch& m = career.matches[i];
            out += i ? ", " : "";
            out += "{\"result\": \"" + std::string(ToString(m.result)) + "\", \"endReason\": \"" +
                   std::string(ToString(m.endReason)) + "\", \"level\": " + std::to_string(m.level) +
                   ", \"coins\": " + std::to_string(m.coins) + ", \"energy\": " + std::to_string(m.energy) +
                   ", \"parts\": " + std::to_string(m.parts) + ", \"kindLevels\": [" +
                   std::to_string(m.kindLevels[0]) + ", " + std::to_string(m.kindLevels[1]) + ", " +
                   std::to_string(m.kindLevels[2]) + ", " + std::to_string(m.kindLevels[3]) + "], \"health\": " + std::to_string(m.health) + ", \"seconds\": " +
                   Number(m.seconds) +
                   ", \"stuckBots\": " + std::to_string(m.stuckBots) + ", \"stuckTimes\": [";
            for (size_t t = 0; t < m.stuckTimes.size(); ++t) out += (t ? ", " : "") + Number(m.stuckTimes[t]);
            out += "]}";
        }
        out += "]}";
    }
    return out + "\n]}\n";
}

// Builds three blocks: the win rate per level, how soon each shop item is fitted once unlocked,
// and totals over all matches.
std::string LabReport::Table(const std::vector<CareerResult>& careers) {
    const LevelStats levels = ByLevel(careers);
    std::string out = "level  matches  won    win rate\n";
    for (int l = 1; l <= kLevels; ++l) {
        // A level at which no match started gets no row, which also keeps the win rate from
        // dividing by zero.
        if (levels.played[l] == 0) continue;
        char row[80];
        std::snprintf(row, sizeof row, "%5d  %7d  %5d  %7.1f %%\n", l, levels.played[l], levels.won[l],
                      100.0 * levels.won[l] / levels.played[l]);
        out += row;
    }
    // Each shop item: the matches from the one that unlocked it (the level-up to its level) to
    // the one after which it was fitted.
    out += "shop item     unlocked  fitted in   matches to fit it (median; 1: the next)\n";
    const auto& items = game::garage::ShopCatalogue::Items();
    for (size_t k = 0; k < items.size(); ++k) {
        // The catalogue's order carries the unlock rule here: item 0 belongs to level 1, item 1 to
        // level 2. Reordering the items changes what this block measures.
        const int unlockLevel = static_cast<int>(k) + 1;
        const int kind = static_cast<int>(items[k].slot);
        std::vector<double> later;
        int unlocked = 0;
        for (const CareerResult& c : careers) {
            // Items of level 1 are there from the start, so they count from 0. A career that never
            // reached the level is left out of `unlocked` altogether.
            const int from = unlockLevel == 1 ? 0 : MatchReaching(c, unlockLevel);
            if (unlockLevel > 1 && from == 0) continue;
            ++unlocked;
            // The search starts with the match that brought the level. If that was match 4 and the
            // item is first seen fitted after match 5, from is 4, i is 4 and the result is 5 - 4 =
            // 1.
            for (size_t i = from ? from - 1 : 0; i < c.matches.size(); ++i) {
                // A higher level of the same kind counts too, as it stands for the item having
                // been passed.
                if (c.matches[i].kindLevels[kind] >= items[k].level) {
                    later.push_back(static_cast<double>(i + 1) - from);
                    break;
                }
            }
        }
        char row[120];
        // The median covers only careers that fitted the item; the others show only in the gap
        // between the two counts, as in "12 of 20".
        std::snprintf(row, sizeof row, "%-12s  L%-7d  %3zu of %-3d  %.0f\n", std::string(items[k].title).c_str(),
                      unlockLevel, later.size(), unlocked, Median(later));
        out += row;
    }
    std::vector<double> toNine, seconds;
    int matches = 0, stuck = 0, failed = 0;
    std::array<int, 5> ends{};
    for (const CareerResult& c : careers) {
        if (int at = MatchReaching(c, 9)) toNine.push_back(at);
        for (const CareerMatch& m : c.matches) {
            ++matches;
            stuck += m.stuckBots > 0 ? 1 : 0;
            seconds.push_back(m.seconds);
            // The remainder keeps any end reason inside the array.
            ++ends[static_cast<size_t>(m.endReason) % ends.size()];
        }
        failed += c.error.empty() ? 0 : 1;
    }
    // Percent per match, so each count below needs one multiplication: with 200 matches it is 0.5,
    // and 3 stuck matches print as 1.50 %. It is 0 when nothing was played.
    const double share = matches ? 100.0 / matches : 0.0;
    char tail[400];
    std::snprintf(tail, sizeof tail,
                  "careers %zu (%d stopped early), matches %d\nlevel 9 reached by %zu careers, median after %.0f matches\n"
                  "matches with a stuck bot: %d (%.2f %%)\n"
                  "match length median %.0f s; ended on the clock %.1f %%, six bots dead %.1f %%, player dead %.1f %%\n",
                  careers.size(), failed, matches, toNine.size(), Median(toNine), stuck, stuck * share,
                  Median(seconds), ends[static_cast<size_t>(EndReason::Time)] * share,
                  ends[static_cast<size_t>(EndReason::SixDead)] * share,
                  ends[static_cast<size_t>(EndReason::PlayerDead)] * share);
    return out + tail;
}

std::string LabReport::Html(uint32_t seed, const std::vector<CareerResult>& careers) {
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Blockwreck balance lab</title>"
                       "<style>body{font-family:sans-serif;margin:2em;max-width:700px}figure{margin:1em 0}"
                       "pre{background:#f4f4f4;padding:1em}</style></head><body>\n";
    html += "<h1>Balance lab</h1><p>Seed " + std::to_string(seed) + ", " + std::to_string(careers.size()) +
            " careers. Medians over the careers that played each match.</p>\n<pre>" + Table(careers) + "</pre>\n";

    // Takes a pointer to a CareerMatch member and gives its median per match, so one lambda serves
    // every chart of plain values.
    auto field = [&](auto member) {
        return MedianByMatch(careers, [member](const CareerResult& c, size_t i) { return static_cast<double>(c.matches[i].*member); });
    };
    html += LineChart("Level reached", "", {{"level", "#c14a4a", field(&CareerMatch::level)}});

    const LevelStats levels = ByLevel(careers);
    std::vector<std::string> labels;
    std::vector<double> rates;
    for (int l = 1; l <= kLevels; ++l) {
        if (levels.played[l] == 0) continue;
        labels.push_back("L" + std::to_string(l));
        // Cut, not rounded, to one decimal: 2 wins of 3 give 666 / 10 = 66.6, where the table's
        // row prints 66.7.
        rates.push_back(static_cast<double>(static_cast<int>(1000.0 * levels.won[l] / levels.played[l])) / 10);
    }
    html += BarChart("Win rate by level", labels, rates, "%");

    auto earned = [&](auto member) {
        return MedianByMatch(careers, [member](const CareerResult& c, size_t i) {
            // Each match holds a running balance, so the gain is its difference to the match
            // before, or to 0 for the first. Holding 100 and then 40 gives -60, which is why the
            // line chart allows values below zero.
            const int before = i ? c.matches[i - 1].*member : 0;
            return static_cast<double>(c.matches[i].*member - before);
        });
    };
    html += LineChart("Coins and energy gained per match (after spending)", "",
                      {{"coins", "#d1a019", earned(&CareerMatch::coins)}, {"energy", "#2aa0c9", earned(&CareerMatch::energy)}});
    html += LineChart("Coins held", "", {{"coins", "#d1a019", field(&CareerMatch::coins)}});
    html += LineChart("Parts fitted and health bought", "",
                      {{"part kinds", "#5a9e4b", field(&CareerMatch::parts)}, {"health steps", "#c14a4a", field(&CareerMatch::health)}});

    // Ordered maps, so bars come out by rising length and by ending text. A length or ending that
    // never occurred has no bar.
    std::map<int, int> lengths;
    std::map<std::string, int> endings;
    for (const CareerResult& c : careers) {
        for (const CareerMatch& m : c.matches) {
            // Buckets of ten seconds, the last one open: 87 s falls in bucket 8, labelled "80s",
            // and anything from 120 s up in bucket 12, labelled "120+s".
            ++lengths[std::min(12, static_cast<int>(m.seconds / 10))];
            ++endings[std::string(ToString(m.result)) + " / " + std::string(ToString(m.endReason))];
        }
    }
    // The two lists are used again for each bar chart and must be emptied together, or labels and
    // values would no longer line up.
    labels.clear();
    rates.clear();
    for (const auto& [bucket, count] : lengths) {
        labels.push_back(std::to_string(bucket * 10) + (bucket == 12 ? "+" : "") + "s");
        rates.push_back(count);
    }
    html += BarChart("Match length", labels, rates, "");
    labels.clear();
    rates.clear();
    for (const auto& [ending, count] : endings) {
        labels.push_back(ending);
        rates.push_back(count);
    }
    html += BarChart("How matches ended", labels, rates, "");
    return html + "</body></html>\n";
}

}  // namespace app
