#pragma once
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "flow/FlowWorld.h"
#include "garage/UpgradeButtonEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/BuildList.h"

namespace garage_test {

// The game's build list started in the garage, with saved keys written before the scene is
// created, and a finger that presses, pulls and lifts through the input system.
class GarageRig {
public:
    explicit GarageRig(std::initializer_list<std::pair<const char*, int>> saved = {})
        : GarageRig(std::vector<std::pair<const char*, int>>(saved)) {}
    explicit GarageRig(const std::vector<std::pair<const char*, int>>& saved) : w(game::BuildList()) {
        for (const auto& [key, value] : saved) engine::Prefs::SetInt(key, value);
        w.Start(1);
        // Past the shop parts' first flight to their rest points.
        w.StepSeconds(0.6);
    }

    engine::Entity* Find(std::string_view name) { return w.scene().Find(name); }
    game::UpgradeButtonEvent& garage() { return *Find("Background")->Get<game::UpgradeButtonEvent>(); }
    std::string Label(std::string_view holder) {
        engine::Entity* e = Find(holder);
        auto* text = e ? e->GetInChildren<engine::Text>(true) : nullptr;
        return text ? text->text : "<none>";
    }

    engine::InputSystem& input() { return w.world.System<engine::InputSystem>(); }
    engine::Vector2 ScreenOf(std::string_view uiElement) {
        return Find(uiElement)->Get<engine::RectTransform>()->ScreenPoint();
    }
    engine::Vector2 ScreenOfWorld(std::string_view entity) {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(Find(entity)->transform().position());
        return {p.x, p.y};
    }
    void Tap(engine::Vector2 at) {
        input().InjectPointerDown(at);
        w.Step(3);
        input().InjectPointerUp(at);
        w.Step(3);
    }
    // Presses shop button `button`, pulls up by `pull` pixels (and sideways by `sideways`) and
    // holds until the pull has been judged.
    engine::Vector2 Pull(std::string_view button, float pull, float sideways = 0) {
        const engine::Vector2 from = ScreenOf(button);
        input().InjectPointerDown(from);
        w.Step();
        const engine::Vector2 to = from + engine::Vector2(sideways, pull);
        input().InjectPointerMove(to);
        w.StepSeconds(0.4);
        return to;
    }
    // Pulls the shop item out and drags it by the finger onto the ghost of `part`, then lifts
    // and lets the part settle for `settle` seconds.
    void DragOntoCar(std::string_view button, std::string_view part, engine::Vector2 miss = {0, 0},
                     double settle = 0.8) {
        engine::Vector2 finger = Pull(button, 60);
        const engine::Vector2 travel = ScreenOfWorld(std::string("Ghost") + std::string(part)) - ScreenOfWorld(part);
        for (int i = 1; i <= 10; ++i) {
            input().InjectPointerMove(finger + (travel + miss) * (static_cast<float>(i) / 10));
            w.Step();
        }
        w.Step(5);
        input().InjectPointerUp(finger + travel + miss);
        w.StepSeconds(settle);
    }
    // A UI element's rectangle on the screen, in pixels.
    engine::Rect ScreenRect(std::string_view uiElement) { return ScreenRect(Find(uiElement)); }
    static engine::Rect ScreenRect(engine::Entity* uiElement) {
        engine::Vector3 corners[4];
        uiElement->Get<engine::RectTransform>()->GetCorners(corners);
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }

    flow_test::FlowWorld w;
};

}  // namespace garage_test
