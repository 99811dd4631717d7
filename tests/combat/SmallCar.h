#pragma once
#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "support/TestCar.h"

namespace combat_test {

using SmallCar = testing_support::TestCar;
using testing_support::DetailName;

// A car of `count` details in a row along x, one detection zone over details
// [zoneFirst, count), a damage pop-up and a knocked-off container.
inline SmallCar BuildSmallCar(engine::Scene& s, const std::string& name, int count, bool player,
                              engine::Vector3 at = engine::Vector3(0), int zoneFirst = 0) {
    SmallCar c = SmallCar::Build(s, name, player, at);
    c.WithDetails(count).WithZone(zoneFirst).WithPopUp();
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
