#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace game::garage_rules {

// The garage controller's decisions as pure functions of the saved values it reads, so a table
// can test them without a world.

inline constexpr int kCoinsPerEnergy = 100;
// More cells than this are not drawn: a hand-edited "BoughtEnergy" must not make the energy row
// allocate without bound.
inline constexpr int kMaxEnergyCells = 60;

enum class PlayGate { Go, NothingFitted, NeedConnector, NeedSaw };
// Play needs a part, and the saw and its connector bought together (both or neither).
PlayGate CheckPlay(int frontArmor, int saw, int gun, int connector);
// What PLAY does with that gate, in the player's words: the play tip says it ahead, the
// warning pop-up when PLAY refuses.
std::string_view PlayGateText(PlayGate gate);
inline constexpr std::string_view kNothingFitted = "Fit a saw or a gun first";

// The swap tip: 100 coins are there to swap, and the cheapest unlocked item still to buy
// (`cheapestNeed`, energy after the trade-in of its kind's fitted part; none: nothing for sale)
// needs more than `energy`.
bool SwapWouldHelp(int coins, int energy, std::optional<int64_t> cheapestNeed);

// The energy bar's fill. A capacity of 0 or below only comes from an edited save: a full or empty
// bar instead of a division by it.
float EnergyFill(int energy, int capacity);

// Copies of the first energy cell the row starts with.
int EnergyCellCopies(int capacity);

}  // namespace game::garage_rules
