#pragma once
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"
#include "platform/ui/Text.h"

namespace game {

class ChestUI;

// The chest room: a row of closed chests and three keys. Each tap on a closed chest uses a key
// and opens it; bestPrizeCount chests (placed at random before the first frame) hold the best
// prize. Out of keys with chests left, the keys fade and the extra-key offer and the decline
// button show 1 s later; with every chest open, or on declining, the arena starts again.
// Each prize is paid into the coins ("CollectCoin") as it lands, and the counter shows them
// rising; before the reload the room waits for the prizes still to be counted.
class ChestPanel : public engine::Script {
public:
    static constexpr int kKeys = 3;
    static constexpr float kIdleStep = 0.15f;
    static constexpr float kButtonsOffSeconds = 0.5f;
    static constexpr float kOfferDelay = 1.0f;
    static constexpr float kLastChestReplayDelay = 2.5f;
    // Longest wait at the replay for prizes still to be counted (a prize counts 2.9 s after
    // its tap), so a stopped count cannot hold the room forever.
    static constexpr double kPrizeWaitLimit = 3.0;

    std::vector<engine::Ref<ChestUI>> chests;
    // Each has an animation controller with the int parameter "state" and a child 0.
    std::vector<engine::Ref<engine::Entity>> keys;
    // Carries a CanvasGroup.
    engine::Ref<engine::Entity> keysContainer;
    engine::Ref<engine::Entity> noThanksButton;
    engine::Ref<engine::Entity> additionalKeyButton;
    engine::Ref<engine::Entity> spreadTarget;
    engine::Ref<engine::Text> coinText;
    int bestPrizeCount = 1;

    void OnStart() override;

    void ChooseChest(int index);
    void NoThanks();
    // Three new keys: what the extra-key offer gives.
    void CallbackHandler();
    void SetDefault();
    bool AllChestsUnlocked() const;
    int keysLeft() const { return keyCount; }
    const std::vector<int>& prizePositions() const { return positions; }

    engine::Routine RunAnimation();
    engine::Routine ChangeInteractable(bool value, float time);
    engine::Routine ChangeActive(float time, engine::Ref<engine::Entity> target, bool value);
    engine::Routine KeysFade(float targetValue, float duration);
    engine::Routine SetKeysScaleDefault(float time);
    engine::Routine Replay(float time);

    void Fields(engine::FieldVisitor& v) override {
        v("chests", chests);
        v("keys", keys);
        v("keysContainer", keysContainer);
        v("noThanksButton", noThanksButton);
        v("additionalKeyButton", additionalKeyButton);
        v("spreadTarget", spreadTarget);
        v("coinText", coinText);
        v("bestPrizeCount", bestPrizeCount);
        v("positions", positions);
        v("runIdle", runIdle);
        v("keyCount", keyCount);
    }

private:
    void PreparePosition();
    void SetPrize();
    bool AnyPrizePending() const;

    std::vector<int> positions;
    bool runIdle = true;
    int keyCount = kKeys;
    bool replaying = false;
};

}  // namespace game
