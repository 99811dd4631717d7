#pragma once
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
// from the first frame the car is dead.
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

    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;

    // Runs the bar and number down to zero over a second.
    engine::Routine LerpHealthText();

    // (N - F) / (detailCount - F); 0 for a car with no details beyond its offset.
    static float HealthFraction(const ParentCalculater& car);

private:
    void SetText(long long value);
    bool RunDownOver() const;
};

}  // namespace game
