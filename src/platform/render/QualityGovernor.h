#pragma once
#include <algorithm>
#include <string_view>

namespace engine {

// What one quality level draws. Level 0 is full quality.
struct QualitySettings {
    int shadowMapSize = 1024;
    bool shadows = true;
    // The share of particles drawn and of trails kept, 0..1.
    float effects = 1;
    // Scales how long knocked-off details lie on the ground before they are gone.
    float groundTime = 1;
    // The 3D view's resolution against the window's; the UI is drawn at full resolution.
    float renderScale = 1;
};

// Keeps the frame within its budget by trading looks for time. It watches the frames' cost
// (the time a frame keeps the processor, not the wait for the display) over each second; a
// second over the budget steps one level down, in a fixed order: a smaller shadow map, no
// shadows, fewer particles and trails, details gone from the ground sooner, then a lower 3D
// resolution down to 0.7. A second with plenty of headroom steps one level back up. Two
// thresholds, a second's hold after every step and a doubling wait before a step up that was
// taken back keep it from going to and fro. A step down after which the frame costs clearly
// more is taken back, and the way down ends there until full quality is reached again: a
// software renderer pays more to stretch a smaller 3D view than it saves drawing it.
class QualityGovernor {
public:
    static constexpr int kLevels = 8;
    // A second above the budget steps down; one below this share of it counts as headroom.
    static constexpr float kHeadroom = 0.65f;
    // A step down after which a second costs this much more than the one before it is undone.
    static constexpr float kWorse = 1.1f;

    explicit QualityGovernor(float budgetMs = 1000.0f / 60.0f) : budgetMs_(budgetMs) {}

    static QualitySettings SettingsAt(int level);
    // What the step onto `level` gave up, for the log.
    static std::string_view StepName(int level);

    // Sets the level at once (a measurement that compares levels), then adapts from it.
    void Force(int level) {
        lowest_ = kLevels - 1;
        SetLevel(std::clamp(level, 0, kLevels - 1));
    }
    // One frame: its cost in milliseconds and the real seconds it lasted. True when the level
    // changed with it.
    bool AddFrame(float costMs, float seconds);

    int level() const { return level_; }
    // The lowest level it will step down to: above the last one when a step made it worse.
    int lowestLevel() const { return lowest_; }
    // Whether the last change undid a step down that made the frame costlier.
    bool lastStepUndone() const { return undone_; }
    const QualitySettings& settings() const { return settings_; }
    float budgetMs() const { return budgetMs_; }
    // The last full second's frames per second and mean cost.
    float fps() const { return fps_; }
    float meanMs() const { return meanMs_; }
    // Counts the seconds judged so far.
    int seconds() const { return seconds_; }

private:
    bool Judge();
    void SetLevel(int level);

    float budgetMs_;
    int level_ = 0;
    int lowest_ = kLevels - 1;
    QualitySettings settings_;
    // A step down is judged on the first full second after it, against the second before.
    bool judgeStep_ = false;
    bool undone_ = false;
    float costBeforeStep_ = 0;
    double windowSeconds_ = 0;
    double windowCostMs_ = 0;
    int windowFrames_ = 0;
    int seconds_ = 0;
    float fps_ = 0;
    float meanMs_ = 0;
    int holdSeconds_ = 0;
    int headroomSeconds_ = 0;
    // Seconds of headroom before a step up; doubles when a step up had to be taken back.
    int upWait_ = 2;
    bool lastStepWasUp_ = false;
    int secondsSinceStep_ = 0;
};

}  // namespace engine
