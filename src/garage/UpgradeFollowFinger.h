#pragma once
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

namespace game {

class UpgradeButtonEvent;

// A draggable garage part (entry 0 of a drag set). Armed by its drag member, it keeps just
// above the finger, in the plane of constant z its spawn point gave it; on the lift it snaps
// onto the car and is paid for when its outlined marker reads green and the energy suffices
// ("Coin" >= price - the kind's active price), else it flies back to its rest point (_target),
// shrinking to nothing. Both moves take 0.5 s and reopen the garage's drag gate at the end.
class UpgradeFollowFinger : public engine::Script {
public:
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kWarningSeconds = 1;
    static constexpr float kTipSeconds = 2;
    static constexpr float kShakeSeconds = 1;
    static constexpr float kRestYaw = -90;

    engine::Ref<engine::Entity> _target;
    engine::Ref<UpgradeButtonEvent> _upButtonEvent;
    int _weaponLevel = 1;
    engine::Ref<engine::Entity> _outlineObject;
    engine::Ref<engine::Entity> _correctTarget;
    engine::Ref<engine::Entity> _correctChildobject;
    engine::Ref<engine::Entity> _blackRenderer;
    // A charge is pending: set at drag start, cleared when the part is paid for.
    bool _possibleCoin = false;
    engine::Ref<engine::Entity> _collectable;
    bool bought = false;
    // Armed by the drag start; cleared by the lift.
    bool _buttonPressed = false;
    // The part's own key, 1 once placed.
    std::string weaponName;
    engine::Ref<engine::Entity> _addtip;
    int price = 3;
    engine::Ref<engine::Entity> _parent;
    std::string _activePrice;
    engine::Ref<engine::Entity> _warningText;

    // The part rides this far above the finger, so the finger does not hide it.
    static constexpr float kLiftOfShorterSide = 0.14f;
    static float LiftPixels();

    void OnStart() override;
    void OnFrame() override;
    // Puts the part where the camera's ray through the point just above the finger meets its
    // drag plane.
    void FollowFinger();

    engine::Routine MoveToEndPoint();
    engine::Routine MoveCorrectPoint();
    void PrefsSaver();
    void CheckReal();
    void StartedRenderCheck();
    engine::Routine DelayWarningFalse();
    engine::Routine DelayTipDisable();
    engine::Routine DelayAnimatorTrue();
    engine::Routine DelayMeshRendererEnable();

    bool draggedcond() const { return draggedcond_; }
    bool isFingerPressed() const { return isFingerPressed_; }

    void Fields(engine::FieldVisitor& v) override;

private:
    bool draggedcond_ = true;
    bool isFingerPressed_ = false;

    bool OnItsPlace() const;
    void RefuseForEnergy();
    void TurnParentToRest();
};

}  // namespace game
