/*
 * Puts together the parts of a coin burst but sets none of them off: no coin is spawned and no
 * animation is played here. The template from BuildCoin is what AddBurst tells its component to
 * copy, so a caller makes the coin first, and MakeTarget prepares the counter that the coins end
 * at.
 */
#include "scenes/rewards/FlyingCoins.h"

#include <memory>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiImage.h"
#include "scenes/results/ResultsWidgets.h"
#include "ui/SpreadCollectable.h"
#include "ui/UICoin.h"

namespace game::rewards {

using results::ResultsWidgets;

engine::Entity* FlyingCoins::BuildCoin(engine::Scene& s) {
    engine::Entity* coin = s.CreateTemplate("FlyingCoin");
    auto* rect = coin->Add<engine::RectTransform>();
    rect->sizeDelta = {kCoinSize, kCoinSize};
    // Flying coins pass over other UI, so they must not catch touches meant for what lies beneath.
    ResultsWidgets::Paint(*coin, {1, 1, 1, 1}, engine::SpriteLibrary::Get("Coin"))->raycastTarget = false;
    coin->Add<UICoin>();
    return coin;
}

SpreadCollectable* FlyingCoins::AddBurst(engine::Entity& point, engine::Entity& coin, int spawnCount, int spreadRange,
                                         float startSize) {
    auto* burst = point.Add<SpreadCollectable>();
    burst->spawnObject = &coin;
    burst->spreadRangeX = spreadRange;
    burst->spreadRangeY = spreadRange;
    burst->startSize = startSize;
    burst->spawnCount = spawnCount;
    return burst;
}

void FlyingCoins::MakeTarget(engine::Entity& counter) {
    auto* animator = counter.Add<engine::Animator>();
    animator->AddState("Idle", nullptr);
    // The pop ends at the scale it starts from, 1, so pulse after pulse leaves the counter at its
    // own size.
    animator->AddState("CollectableScale",
                       std::make_shared<engine::AnimationClip>(engine::AnimationClip::ScalePop(0.2f, 1, 1.25f, 1)));
}

}  // namespace game::rewards
