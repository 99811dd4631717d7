#pragma once
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

namespace game {

class UpgradeUIManager;

// On a garage view: switches the view's own objects with it, hides the view's badge when it
// opens, and raises the capacity badge (notf2) and tip (upTip) while a capacity purchase is
// affordable. `build` chooses which of the two views' rules this one follows.
class ActiveEvenet : public engine::Script {
public:
    static constexpr int kTipCoinsOnOpen = 50;
    static constexpr int kTipCoins = 100;

    std::vector<engine::Ref<engine::Entity>> ActiveObjects;
    engine::Ref<engine::Entity> notf;
    engine::Ref<engine::Entity> notf2;
    engine::Ref<engine::Entity> upTip;
    engine::Ref<UpgradeUIManager> _upgradeIManager;
    bool build = false;

    void OnStart() override;
    void OnFrame() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void Fields(engine::FieldVisitor& v) override {
        v("ActiveObjects", ActiveObjects);
        v("notf", notf);
        v("notf2", notf2);
        v("upTip", upTip);
        v("_upgradeIManager", _upgradeIManager);
        v("build", build);
    }

private:
    bool Affordable() const;
    // No capacity bought yet and at least `coins` coins.
    static bool FirstCapacityWithin(int coins);
};

}  // namespace game
