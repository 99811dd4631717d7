#pragma once
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

namespace game {

// The player's car in the arena: before the first frame activates the part of each kind that
// the saved level keys name (entry n-1 for level n) and the gun's range entity when a gun is
// installed. With a kind at 0 its level-1 entry is switched off; other entries keep their
// built state.
class MainCarmanager : public engine::Script {
public:
    std::vector<engine::Ref<engine::Entity>> wheels;
    std::vector<engine::Ref<engine::Entity>> sideArmors;
    std::vector<engine::Ref<engine::Entity>> frontArmors;
    std::vector<engine::Ref<engine::Entity>> Gun;
    engine::Ref<engine::Entity> _range;

    void OnStart() override;

    void Fields(engine::FieldVisitor& v) override {
        v("wheels", wheels);
        v("sideArmors", sideArmors);
        v("frontArmors", frontArmors);
        v("Gun", Gun);
        v("_range", _range);
    }

private:
    // True when a part was switched on.
    static bool Assemble(const std::vector<engine::Ref<engine::Entity>>& parts, int level);
};

}  // namespace game
