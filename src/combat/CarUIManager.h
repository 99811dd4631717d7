#pragma once
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

namespace engine {
class UiImage;
class Slider;
class Text;
}  // namespace engine

namespace game {

class ParentCalculater;

// A car's world-space health bar: the displayed health (attached details minus the car's
// offset) as a number and a coloured bar, and `_healthCount`, the standings key, which reads 0
// from the first frame the car is dead. With the player's colour-blind setting on, the bar also
// shows the car's cue letter, which the standings and the off-screen indicator show too.
class CarUIManager final : public engine::Script {
public:
    engine::Ref<engine::Text> _healthText;
    engine::Ref<ParentCalculater> _parentCalculater;
    engine::Ref<engine::UiImage> _filledImage;
    engine::Ref<engine::Entity> _mainCamera;
    float filledCount = 0;
    bool lookCond = false;
    engine::Ref<engine::Slider> _slider;
    int _healthCount = 0;
    // The car's letter, unique in its match, and the badge beside the bar that shows it (in
    // the label _cueText).
    std::string cue;
    engine::Ref<engine::Entity> _cue;
    engine::Ref<engine::Text> _cueText;

    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;

    // Runs the bar and number down to zero over a second.
    engine::Routine LerpHealthText();

    // (N - F) / (detailCount - F); 0 for a car with no details beyond its offset.
    static float HealthFraction(const ParentCalculater& car);
    // The colour-blind setting is on: cars carry their cue letters.
    static bool ShowCues();
    // Appends the car's cue letter and a space to a label, when `cues` are shown.
    static void AppendCue(std::string& label, const ParentCalculater& car, bool cues);

private:
    void SetText(long long value);
    bool RunDownOver() const;
};

}  // namespace game
