#pragma once
#include <string>

#include "movement/RotateDirection.h"
#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

namespace game {

// The finger's horizontal travel turns `center`; this entity, placed `radius` from it and
// parented under it, swings around. The turn is proportional to a virtual indicator point
// that the finger drags (absolute, not accumulated). Acts in every game state.
class ControllerFollowFingerRotate : public engine::Script {
public:
    engine::Ref<engine::Entity> center;
    float speedRotate = 0.5f;
    float radius = 5;

private:
    // +1 counter-clockwise, −1 clockwise.
    int charDirect = 1;
    RotateDirection rotateType = RotateDirection::RotateZ;
    std::string nameType = "RotateZ";
    std::string ccw;

public:
    engine::Vector2 moveStepUnit{10, 10};
    engine::Vector2 moveRange{0};

private:
    engine::Vector2 worldStartPos{0};
    engine::Vector2 worldDistance{0};
    engine::Vector2 deltaSpeed{0};
    engine::Vector3 posStart{0};
    engine::Vector3 posDistance{0};
    engine::Vector3 indicator{0};

public:
    void OnStart() override;
    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;

    // Mode and direction selection, bindable to UI buttons; each resets the placement.
    void RotateZ();
    void RotateX();
    void RotateY();
    void CCW();
    void CW();
    void ResetTransform();

    const std::string& mode() const { return nameType; }
    int direction() const { return charDirect; }

private:
    void Place(const char* mode, const engine::Vector3& offsetAxis);
    void RotatingAround(const engine::Vector3& point);
};

}  // namespace game
