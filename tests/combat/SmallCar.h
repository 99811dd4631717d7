#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "combat/CarUIManager.h"
#include "combat/DamageCanvas.h"
#include "combat/Detail.h"
#include "combat/DetectObject.h"
#include "combat/DetectParent.h"
#include "combat/ParentCalculater.h"
#include "flow/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

namespace combat_test {

// A car of `count` details in a row along x (detail i at x = i), with matching slots, one
// detection zone over details [zoneFirst, count), a damage pop-up and a knocked-off container.
struct SmallCar {
    engine::Entity* root = nullptr;
    game::ParentCalculater* car = nullptr;
    engine::Entity* body = nullptr;
    engine::Entity* details = nullptr;
    engine::Entity* removed = nullptr;
    engine::Entity* zone = nullptr;
    engine::Entity* popUp = nullptr;

    game::DetectObject& detect() const { return *zone->Get<game::DetectObject>(); }
    int attached() const { return car->attachedCount(); }
};

inline std::string DetailName(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "Cube.%03d", i);
    return name;
}

inline SmallCar BuildSmallCar(engine::Scene& s, const std::string& name, int count, bool player,
                              engine::Vector3 at = engine::Vector3(0), int zoneFirst = 0) {
    SmallCar c;
    c.root = s.CreateEntity(name);
    c.root->transform().SetPosition(at);
    c.car = c.root->Add<game::ParentCalculater>();
    c.car->mainPlayer = player;
    c.removed = player ? s.CreateEntity("Removed", c.root) : nullptr;
    c.body = s.CreateEntity("Body", c.root);
    if (!c.removed) c.removed = s.CreateEntity("Removed", c.root);
    engine::Entity* model = s.CreateEntity("Model", c.body);
    c.details = s.CreateEntity("Details", model);
    engine::Entity* slots = s.CreateEntity("Slots", c.body);
    for (int i = 0; i < count; ++i) {
        engine::Entity* d = s.CreateEntity(DetailName(i), c.details);
        d->transform().SetLocalPosition({float(i), 0, 0});
        d->Add<engine::MeshRenderer>();
        d->Add<game::Detail>();
        s.CreateEntity(DetailName(i), slots)->transform().SetLocalPosition({float(i), 0, 0});
    }
    engine::Entity* detection = s.CreateEntity("Detection", c.body);
    detection->Add<game::DetectParent>()->detailParent = c.details;
    c.zone = s.CreateEntity("Zone", detection);
    c.zone->SetTag("CarFrame");
    auto* box = c.zone->Add<engine::BoxCollider>();
    box->SetTrigger(true);
    const float first = float(zoneFirst), last = float(count - 1);
    box->SetCenter({(first + last) / 2, 0, 0});
    box->SetSize({last - first + 0.5f, 1, 1});
    c.zone->Add<game::DetectObject>()->_mainCar = c.root;

    c.popUp = s.CreateEntity("PopUp", c.body);
    s.CreateEntity("Text", c.popUp)->Add<engine::Text>();
    c.popUp->Add<game::DamageCanvas>();
    c.popUp->SetActive(false);

    c.car->_mainParent = c.details;
    c.car->_positionParent = slots;
    c.car->detectedParent = detection;
    c.car->body = c.body;
    c.car->removedObjectParent = c.removed;
    c.car->damageCanvas = c.popUp;
    return c;
}

// The texts of the pop-up copies on show.
inline std::vector<std::string> PopUpTexts(const SmallCar& c) {
    std::vector<std::string> texts;
    for (engine::Transform* t : c.body->transform().children()) {
        engine::Entity& e = t->entity();
        if (&e == c.popUp || !e.activeSelf() || !e.Get<game::DamageCanvas>()) continue;
        texts.push_back(e.child(0)->Get<engine::Text>()->text);
    }
    return texts;
}

inline game::GameManager* AddGameManager(engine::Scene& s) {
    return s.CreateEntity("GameManager")->Add<game::GameManager>();
}

}  // namespace combat_test
