#pragma once
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/core/WorldUnique.h"
#include "platform/ui/UiImage.h"

namespace game {

class UpgradeButtonEvent;

// The car on the garage stand: every frame shows the installed part of each kind ("FrontArmor",
// "Gun", "WheelShield", "SideShield"; entry n-1 of a list for level n), hides the whole list of
// a kind with none installed, and while no drag is in progress switches the installed part's
// renderers back on (a drag start hides them). One per scene: a second destroys its entity.
class CarManager : public engine::Script {
public:
    static engine::WorldUnique<CarManager> instance;
    static CarManager* Instance() { return instance.get(); }

    std::vector<engine::Ref<engine::Entity>> wheels;
    std::vector<engine::Ref<engine::Entity>> gun;
    std::vector<engine::Ref<engine::Entity>> sideArmors;
    std::vector<engine::Ref<engine::UiImage>> buttons;
    std::vector<engine::Ref<engine::Entity>> frontArmors;
    engine::Ref<engine::Entity> _parentOfButton;
    int levelIndex = 0;
    engine::Ref<UpgradeButtonEvent> _buttonEvent;

    void OnStart() override;
    void OnFrame() override;

    void Fields(engine::FieldVisitor& v) override;

private:
    // Which renderers show an installed part: its own, and its child 0 from `childFromLevel`.
    void ShowKind(const std::vector<engine::Ref<engine::Entity>>& parts, int level, int childFromLevel, bool renderersOn);
};

}  // namespace game
