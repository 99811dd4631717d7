#include "app/autopilot/DrivingPlan.h"

#include <cmath>
#include <limits>

namespace app {

using engine::Vector2;

namespace {

// Inside this band along a wall the heading bends back towards the middle.
constexpr float kWallBand = 7;

Vector2 NormalisedOr(Vector2 v, Vector2 fallback) {
    const float length = glm::length(v);
    return length > 1e-4f ? v / length : fallback;
}

}  // namespace

void DrivingPlan::Reset() {
    prey_ = -1;
    preySince_ = 0;
    anchorTime_ = -1;
    reverseUntil_ = -1;
}

DrivingPlan::Decision DrivingPlan::Decide(double now, const CarSight& self, float healthFraction,
                                          std::span<const CarSight> bots) {
    Decision decision;
    decision.reverse = WatchForStuck(now, self.position);
    if (healthFraction < kFleeFraction) {
        prey_ = -1;
        decision.direction = FleeDirection(self, bots);
        return decision;
    }
    decision.target = ChoosePrey(now, self, bots);
    if (decision.target < 0) {
        decision.direction = NormalisedOr(-self.position + WallPush(self.position), self.forward);
        return decision;
    }
    const CarSight& prey = bots[static_cast<size_t>(decision.target)];
    decision.direction = NormalisedOr(prey.position - self.position, self.forward);
    return decision;
}

int DrivingPlan::ChoosePrey(double now, const CarSight& self, std::span<const CarSight> bots) {
    const bool keep = prey_ >= 0 && static_cast<size_t>(prey_) < bots.size() &&
                      bots[static_cast<size_t>(prey_)].alive && now - preySince_ < kKeepTargetSeconds;
    if (keep) return prey_;
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < bots.size(); ++i) {
        if (!bots[i].alive) continue;
        const float distance = glm::distance(bots[i].position, self.position);
        const float score = distance + static_cast<float>(bots[i].health - self.health) / kHealthPerUnit;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    // The choice holds for a while, so two bots at similar scores do not make it dither.
    preySince_ = now;
    prey_ = best;
    return best;
}

Vector2 DrivingPlan::FleeDirection(const CarSight& self, std::span<const CarSight> bots) const {
    Vector2 away(0, 0);
    for (const CarSight& bot : bots) {
        if (!bot.alive) continue;
        const Vector2 offset = self.position - bot.position;
        const float distance = glm::length(offset);
        if (distance > kThreatRange || distance < 1e-3f) continue;
        // Closer bots push harder.
        away += offset / (distance * distance);
    }
    const Vector2 heading = NormalisedOr(away, self.forward) + WallPush(self.position);
    return NormalisedOr(heading, NormalisedOr(-self.position, self.forward));
}

Vector2 DrivingPlan::WallPush(Vector2 position) const {
    Vector2 push(0, 0);
    const float inner = arenaHalfSize_ - kWallBand;
    for (int axis = 0; axis < 2; ++axis) {
        const float p = position[axis];
        if (std::abs(p) > inner) push[axis] = -std::copysign((std::abs(p) - inner) / kWallBand, p) * 2;
    }
    return push;
}

bool DrivingPlan::WatchForStuck(double now, Vector2 position) {
    if (now < reverseUntil_) return true;
    if (anchorTime_ < 0 || glm::distance(position, anchor_) > kStuckDistance) {
        anchor_ = position;
        anchorTime_ = now;
        return false;
    }
    if (now - anchorTime_ < kStuckSeconds) return false;
    reverseUntil_ = now + kReverseSeconds;
    anchor_ = position;
    anchorTime_ = reverseUntil_;
    return true;
}

}  // namespace app
