/*
 * Holds the garage's decisions free of engine state: each result depends on the arguments alone.
 */
#include "garage/GarageRules.h"

#include <algorithm>

namespace game::garage_rules {

PlayGate CheckPlay(int frontArmor, int saw, int gun, int connector) {
    // A connector alone does not count as a part, so it gives NothingFitted rather than NeedSaw.
    if (frontArmor <= 0 && saw <= 0 && gun <= 0) return PlayGate::NothingFitted;
    const bool hasSaw = saw > 0;
    // Equal answers mean both or neither are owned. A gun with a connector but no saw falls
    // through to NeedSaw.
    if (hasSaw == (connector > 0)) return PlayGate::Go;
    return hasSaw ? PlayGate::NeedConnector : PlayGate::NeedSaw;
}

std::string_view PlayGateText(PlayGate gate) {
    switch (gate) {
        case PlayGate::Go: return "Ready! Tap PLAY to fight";
        case PlayGate::NothingFitted: return kNothingFitted;
        case PlayGate::NeedConnector: return "Buy a connecter first";
        case PlayGate::NeedSaw: return "Buy a saw first";
    }
    return kNothingFitted;
}

bool SwapWouldHelp(int coins, int energy, std::optional<int64_t> cheapestNeed) {
    return coins >= kCoinsPerEnergy && cheapestNeed && energy < *cheapestNeed;
}

float EnergyFill(int energy, int capacity) {
    if (capacity > 0) return static_cast<float>(energy) / static_cast<float>(capacity);
    return energy > 0 ? 1.0f : 0.0f;
}

// The original cell counts as one, so capacity 5 needs 4 copies and capacity 100 stops at 59, for
// 60 cells drawn.
int EnergyCellCopies(int capacity) { return capacity <= 1 ? 0 : std::min(capacity - 1, kMaxEnergyCells - 1); }

}  // namespace game::garage_rules
