/*
 * Moves an entity by joystick on each physics step, in one of four modes. Both steers freely and
 * turns the entity, Horizontal and Vertical slide along one axis within the range, and Line picks
 * an edge of the area from the stick's main direction. A missing joystick reads as centred.
 */
#include "movement/ControllerJoystickSmooth.h"

#include <algorithm>

#include "flow/PlayState.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace game {

using engine::Vector3;
namespace math = engine::math;

void ControllerJoystickSmooth::Fields(engine::FieldVisitor& v) {
    v("controllerDirection", controllerDirection);
    v("joystick", joystick);
    v("moveSpeed", moveSpeed);
    v("rotateSpeed", rotateSpeed);
    v("range", range);
}

void ControllerJoystickSmooth::FindJoystick() {
    joystick = world().System<engine::InputSystem>().FindJoystick(engine::JoystickKind::Dynamic);
}

void ControllerJoystickSmooth::MoveTowards(const Vector3& goal, float dt) {
    transform().SetPosition(math::MoveTowards(transform().position(), goal, moveSpeed * dt));
}

void ControllerJoystickSmooth::OnPhysicsStep() {
    if (!IsPlaying()) return;
    const engine::Joystick* stick = joystick.get();
    const float h = stick ? stick->Horizontal() : 0.0f;
    const float v = stick ? stick->Vertical() : 0.0f;
    const float dt = engine::Time::deltaTime();
    const Vector3 p = transform().position();
    switch (controllerDirection) {
        case ControllerDirection::Both: {
            const Vector3 d = math::kForward * v + math::kRight * h;
            if (glm::length(d) > 0.1f) {
                transform().SetRotation(math::Slerp(transform().rotation(), math::LookRotation(d), rotateSpeed * dt));
                // The step is d times the clamped factor, so speed grows with the tilt: at speed
                // 10 over 0.02 s, a tilt of 1 moves 0.2. Range does not limit this mode.
                transform().SetPosition(math::Lerp(p, p + d, math::Clamp01(moveSpeed * dt)));
            }
            break;
        }
        case ControllerDirection::Horizontal: {
            Vector3 goal = p + math::kRight * h;
            // The limit also draws in an entity that is outside the range, even with the stick at
            // rest.
            goal.x = std::min(std::max(goal.x, -range), range);
            // The step is capped at moveSpeed * dt, so away from the limit a tilt of 0.5 moves as
            // far as a tilt of 1 when the cap is 0.2.
            MoveTowards(goal, dt);
            break;
        }
        case ControllerDirection::Vertical: {
            Vector3 goal = p + math::kForward * v;
            goal.z = std::min(std::max(goal.z, -range), range);
            MoveTowards(goal, dt);
            break;
        }
        case ControllerDirection::Line: {
            const bool centredH = -0.5f < h && h < 0.5f;
            const bool centredV = -0.5f < v && v < 0.5f;
            Vector3 goal(0);
            // A direction counts once one axis passes 0.5 while the other stays inside it: v 0.8
            // and h 0.2 at x 2 aim for (2, p.y, range).
            if (v > 0.5f && centredH) {
                goal = {p.x, p.y, range};
            } else if (v < -0.5f && centredH) {
                goal = {p.x, p.y, -range};
            } else if (h > 0.5f && centredV) {
                goal = {range, p.y, p.z};
            } else if (h < -0.5f && centredV) {
                goal = {-range, p.y, p.z};
            }
            if (h != 0 && v != 0) {
                transform().LookAt(goal);
                MoveTowards(goal, dt);
            }
            break;
        }
    }
}

}  // namespace game
