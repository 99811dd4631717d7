#pragma once
#include "flow/GameEvent.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/ui/Text.h"

namespace game {

// The in-match HUD: the coin total "Coin", the current and next level, and a tip that goes
// at the first touch of the match. Every activation reports the level start to analytics.
// Subscribed to CoinManager::UpdateCoinText only while active, so the world's event never
// reaches a hidden or destroyed HUD.
class HUDPanel : public engine::Script {
public:
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> currentLevelText;
    engine::Ref<engine::Text> nextLevelText;
    engine::Ref<engine::Entity> tip;

private:
    bool hideTip = false;
    GameEvent::SubscriptionId coinSubscription_ = 0;

public:
    HUDPanel() = default;
    // A copy starts unsubscribed.
    HUDPanel(const HUDPanel& other);

    void OnActivate() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void OnDestroy() override;

    // The ledger's event handler: shows "Coin".
    void UpdateCoinText();

    void Fields(engine::FieldVisitor& v) override {
        v("coinText", coinText);
        v("currentLevelText", currentLevelText);
        v("nextLevelText", nextLevelText);
        v("tip", tip);
    }

private:
    void Unsubscribe();
};

}  // namespace game
