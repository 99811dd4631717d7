#include "platform/render/QualityGovernor.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Ten minutes: a level that keeps failing is, in practice, given up for the match.
constexpr int kLongestUpWait = 600;

struct Step {
    std::string_view name;
    QualitySettings settings;
};

// Cheapest loss of looks first; each level keeps what the ones before it gave up.
constexpr std::array<Step, QualityGovernor::kLevels> kSteps = {{
    {"full quality", {1024, true, 1, 1, 1}},
    {"smaller shadow map", {512, true, 1, 1, 1}},
    {"shadows off", {512, false, 1, 1, 1}},
    {"half the particles and trails", {512, false, 0.5f, 1, 1}},
    {"details leave the ground sooner", {512, false, 0.5f, 0.5f, 1}},
    {"3D resolution 0.9", {512, false, 0.5f, 0.5f, 0.9f}},
    {"3D resolution 0.8", {512, false, 0.5f, 0.5f, 0.8f}},
    {"3D resolution 0.7", {512, false, 0.5f, 0.5f, 0.7f}},
}};

}  // namespace

QualitySettings QualityGovernor::SettingsAt(int level) {
    return kSteps[static_cast<size_t>(std::clamp(level, 0, kLevels - 1))].settings;
}

std::string_view QualityGovernor::StepName(int level) {
    return kSteps[static_cast<size_t>(std::clamp(level, 0, kLevels - 1))].name;
}

bool QualityGovernor::AddFrame(float costMs, float seconds) {
    if (!(costMs >= 0) || !(seconds > 0)) return false;
    windowSeconds_ += seconds;
    windowCostMs_ += costMs;
    ++windowFrames_;
    if (windowSeconds_ < 1.0) return false;
    fps_ = static_cast<float>(windowFrames_ / windowSeconds_);
    meanMs_ = static_cast<float>(windowCostMs_ / windowFrames_);
    windowSeconds_ = 0;
    windowCostMs_ = 0;
    windowFrames_ = 0;
    ++seconds_;
    return Judge();
}

// Called once a second with that second's figures.
bool QualityGovernor::Judge() {
    ++secondsSinceStep_;
    if (holdSeconds_ > 0) {
        // The second after a step still carries frames of the old level.
        --holdSeconds_;
        return false;
    }
    if (judgeStep_) {
        judgeStep_ = false;
        if (meanMs_ > costBeforeStep_ * kWorse) {
            lowest_ = level_ - 1;
            SetLevel(level_ - 1);
            undone_ = true;
            lastStepWasUp_ = false;
            return true;
        }
    }
    if (meanMs_ > budgetMs_) {
        headroomSeconds_ = 0;
        if (level_ >= lowest_) return false;
        // A step up taken back at once: wait longer before the next one.
        if (lastStepWasUp_ && secondsSinceStep_ <= 2) upWait_ = std::min(2 * upWait_, kLongestUpWait);
        costBeforeStep_ = meanMs_;
        SetLevel(level_ + 1);
        judgeStep_ = true;
        lastStepWasUp_ = false;
        return true;
    }
    if (meanMs_ >= budgetMs_ * kHeadroom || level_ == 0) {
        headroomSeconds_ = 0;
        return false;
    }
    if (++headroomSeconds_ < upWait_) return false;
    SetLevel(level_ - 1);
    // Back at full quality, the machine's load may have changed: every step may be tried again.
    if (level_ == 0) lowest_ = kLevels - 1;
    lastStepWasUp_ = true;
    return true;
}

void QualityGovernor::SetLevel(int level) {
    level_ = level;
    undone_ = false;
    judgeStep_ = false;
    settings_ = SettingsAt(level);
    holdSeconds_ = 1;
    headroomSeconds_ = 0;
    secondsSinceStep_ = 0;
}

}  // namespace engine
