#pragma once
#include <cstdio>
#include <string>

#include "combat/CarUIManager.h"
#include "combat/DamageCanvas.h"
#include "combat/Detail.h"
#include "combat/DetectObject.h"
#include "combat/DetectParent.h"
#include "combat/ParentCalculater.h"
#include "cosmetics/MaterialChange.h"
#include "movement/BothMovingV2.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

namespace testing_support {

inline std::string DetailName(int i) {
    char name[24];  // room for any int, so the name is never cut
    std::snprintf(name, sizeof name, "Cube.%03d", i);
    return name;
}

// A car laid out as the arena's templates lay it out, with only the parts a test asks for:
// root (ParentCalculater) / "Body" / "Model" / "Details", a player's root holding "Removed"
// before "Body". Call the With... steps in the order written here: the children's order is
// the templates'.
struct TestCar {
    engine::Entity* root = nullptr;
    game::ParentCalculater* car = nullptr;
    engine::Entity* body = nullptr;
    engine::Entity* details = nullptr;
    engine::Entity* removed = nullptr;
    engine::Entity* zone = nullptr;
    engine::Entity* popUp = nullptr;
    game::CarUIManager* bar = nullptr;

    static TestCar Build(engine::Scene& s, const std::string& name, bool player, engine::Vector3 at = engine::Vector3(0)) {
        TestCar c;
        c.root = s.CreateEntity(name);
        c.root->transform().SetPosition(at);
        c.car = c.root->Add<game::ParentCalculater>();
        c.car->mainPlayer = player;
        if (player) c.removed = s.CreateEntity("Removed", c.root);
        c.body = s.CreateEntity("Body", c.root);
        c.car->body = c.body;
        c.car->removedObjectParent = c.removed;
        return c;
    }

    // A physics body without gravity; a bot's also carries its driving (BothMovingV2, which
    // marks it as a target) and, unless told otherwise, a navigation agent.
    TestCar& WithMotion(bool withAgent = true) {
        body->Add<engine::PhysicsBody>()->SetUseGravity(false);
        if (!car->mainPlayer) {
            if (withAgent) body->Add<engine::NavAgent>();
            body->Add<game::BothMovingV2>()->_thisParent = root;
        }
        return *this;
    }

    // `count` details in a row along x (detail i at x = i) with matching slots, and a
    // knocked-off container.
    TestCar& WithDetails(int count) {
        engine::Scene& s = root->scene();
        if (!removed) car->removedObjectParent = removed = s.CreateEntity("Removed", root);
        ModelDetails();
        engine::Entity* slots = s.CreateEntity("Slots", body);
        for (int i = 0; i < count; ++i) {
            engine::Entity* d = s.CreateEntity(DetailName(i), details);
            d->transform().SetLocalPosition({float(i), 0, 0});
            d->Add<engine::MeshRenderer>();
            d->Add<game::Detail>();
            s.CreateEntity(DetailName(i), slots)->transform().SetLocalPosition({float(i), 0, 0});
        }
        car->_mainParent = details;
        car->_positionParent = slots;
        return *this;
    }

    // The detection zone, a trigger tagged "CarFrame"; over details [first, count) when the
    // car has details.
    TestCar& WithZone(int first = 0) {
        engine::Scene& s = root->scene();
        engine::Entity* detection = s.CreateEntity("Detection", body);
        detection->Add<game::DetectParent>()->detailParent = details;
        car->detectedParent = detection;
        zone = s.CreateEntity("Zone", detection);
        zone->SetTag("CarFrame");
        auto* box = zone->Add<engine::BoxCollider>();
        box->SetTrigger(true);
        if (const int count = details ? details->childCount() : 0; count > 0) {
            const float from = float(first), last = float(count - 1);
            box->SetCenter({(from + last) / 2, 0, 0});
            box->SetSize({last - from + 0.5f, 1, 1});
        }
        zone->Add<game::DetectObject>()->_mainCar = root;
        return *this;
    }

    // The damage pop-up template, hidden.
    TestCar& WithPopUp() {
        engine::Scene& s = root->scene();
        popUp = s.CreateEntity("PopUp", body);
        s.CreateEntity("Text", popUp)->Add<engine::Text>();
        popUp->Add<game::DamageCanvas>();
        popUp->SetActive(false);
        car->damageCanvas = popUp;
        return *this;
    }

    // What the standings and indicators read: the paint, the name ("You" for the player) and
    // a health bar showing `health`.
    TestCar& WithStanding(int health, engine::Color paint = {0.2f, 0.4f, 0.6f, 1}) {
        ModelDetails()->Add<game::MaterialChange>()->_material1 = engine::Material::Create("Material.001", paint);
        car->thisname = car->mainPlayer ? "You" : root->name();
        bar = root->scene().CreateEntity("HealthBar", body)->Add<game::CarUIManager>();
        bar->_healthCount = health;
        car->_caruimanager = bar;
        return *this;
    }

    int attached() const { return car->attachedCount(); }
    game::DetectObject& detect() const { return *zone->Get<game::DetectObject>(); }
    engine::BoxCollider& frame() const { return *zone->Get<engine::BoxCollider>(); }
    engine::NavAgent* agent() const { return body->Get<engine::NavAgent>(); }
    game::BothMovingV2* movement() const { return body->Get<game::BothMovingV2>(); }
    // Attached details without building them: the damage model pops empty entries as
    // knocked off. The car's set-up keeps them (it has no detail container to add from); it
    // sets the death threshold, so call ZeroThreshold after the first frame.
    void SetHealth(int count) const { car->_mainList.assign(static_cast<size_t>(count), {}); }
    void ZeroThreshold() const { car->_minCount = 0; }

private:
    engine::Entity* ModelDetails() {
        if (!details) details = root->scene().CreateEntity("Details", root->scene().CreateEntity("Model", body));
        return details;
    }
};

}  // namespace testing_support
