#pragma once
#include <string>

#include "movement/ControllerDirection.h"
#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

namespace game {

// The finger drags an indicator point inside a rectangle or a circle around the holder's
// origin; this entity follows the indicator smoothly and turns to face it. This entity and
// the indicator are children of the holder "HolderPlayer", and all positions here are local
// to it. Acts in every game state.
class ControllerFollowFinger : public engine::Script {
public:
    enum class RangeType { RECTANGLE = 0, ROUND = 1 };

    float moveSpeed = 10;
    float rotateSpeed = 0.15f;
    RangeType rangeType = RangeType::RECTANGLE;
    ControllerDirection movementType = ControllerDirection::Horizontal;

private:
    bool ShowStop = false;

public:
    bool FollowRotate = true;
    bool unStop = false;
    // Indicator travel in world units per screen width of finger travel (screen x, screen y).
    engine::Vector2 moveStepUnit{10, 10};
    engine::Vector2 moveRange{0};

private:
    engine::Vector2 worldStartPos{0};
    engine::Vector2 worldDistance{0};
    engine::Vector2 deltaSpeed{0};
    engine::Vector3 posStart{0};
    engine::Vector3 posCenter{0};
    engine::Vector3 posDistance{0};
    bool isReset = false;
    float resetTimer = 0;
    engine::Ref<engine::Entity> parentChild;

public:
    engine::Ref<engine::Entity> indicatorChild;
    bool isHolder = false;
    float roteteAngleY = 0;

    static constexpr float kResetDelay = 0.2f;

    void OnStart() override;
    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;

    // Editor-time set-up: builds (or finds) the holder and the indicator. Returns `_holder`.
    bool CreateHolder(bool _holder, const std::string& label);
    void CreateIndicator();
    float PointInsideSphere(const engine::Vector3& point, const engine::Vector3& center, float radius) const;

    bool resetPending() const { return isReset; }

private:
    void GetDistanceMove();
    void Movement();
    void MovementFollow();
    engine::Vector3 IndicatorLocalPosition() const;
};

}  // namespace game
