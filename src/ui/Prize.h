#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/ui/Text.h"
#include "ui/ChestUI.h"

namespace game {

class SpreadCollectable;

// What an opened chest shows. A normal prize draws its coins from [minRange, maxRange) when
// first shown, writes them on coinText and bursts flying coins toward the room's counter; a
// best prize keeps its editor-set coin and does nothing when shown.
class Prize : public engine::Script {
public:
    ChestUI::PrizeType type = ChestUI::PrizeType::Normal;
    engine::Ref<SpreadCollectable> spreadCollectable;
    engine::Ref<engine::Text> coinText;
    int minRange = 0;
    int maxRange = 0;
    int coin = 0;

    void OnStart() override;
    void SetCoin();
    void SetSpreadTarget(engine::Entity* target);

    void Fields(engine::FieldVisitor& v) override {
        v("type", type);
        v("spreadCollectable", spreadCollectable);
        v("coinText", coinText);
        v("minRange", minRange);
        v("maxRange", maxRange);
        v("coin", coin);
    }
};

}  // namespace game
