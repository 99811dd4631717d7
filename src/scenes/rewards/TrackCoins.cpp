/*
 * Prepares coin pick-ups ahead of play: Arm puts a script and a switched-off animation on the
 * spots, while BuildIncreaseText and BuildParticle make templates for what appears at a pick-up.
 * The templates have to exist before Arm runs, as it hands them to every Coin it adds. Both carry
 * a TimedDestroy, so what is shown ends by itself after a fixed time.
 */
#include "scenes/rewards/TrackCoins.h"

#include <memory>

#include "cosmetics/TimedDestroy.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/results/ResultsWidgets.h"
#include "scenes/rewards/FlyingCoins.h"
#include "ui/Coin.h"
#include "ui/PickupCoinBurst.h"
#include "ui/SpreadCollectable.h"

namespace game::rewards {

using engine::AnimatedProperty;
using engine::Entity;
using engine::Vector3;

namespace {

constexpr float kPopSeconds = 0.45f;
// Serves as both the text's lifetime and the end of its fade, so the object goes just as its alpha
// reaches 0.
constexpr float kTextSeconds = 0.9f;
// Leans the "+1" towards the arena's camera, which looks down from behind.
const Vector3 kTowardsCamera{0, 21, -12};

}  // namespace

void TrackCoins::Arm(Entity& coins, Entity& increaseText, Entity& particle) {
    engine::Pool(increaseText, 4);
    for (int i = 0; i < coins.childCount(); ++i) {
        Entity* spot = coins.child(i);
        Entity* model = spot->FindChild("Model");
        // A spot without a model is left wholly unarmed: it gets no Coin script either.
        if (!model) continue;
        auto* coin = spot->Add<Coin>();
        coin->increaseText = &increaseText;
        coin->particle = &particle;
        coin->showText = true;
        coin->showParticle = true;

        // Grows and rises, then shrinks away, in the disc's own proportions.
        const Vector3 rest = model->transform().localScale();
        // The clip is built per spot because its keys are multiples of that model's own scale. A
        // flat disc at (1, 0.1, 1) peaks at (1.6, 0.16, 1.6) after 0.15 s and so stays a flat
        // disc, where a fixed scale would distort it.
        auto pop = std::make_shared<engine::AnimationClip>();
        pop->length = kPopSeconds;
        pop->Key(AnimatedProperty::Scale, 0, rest)
            .Key(AnimatedProperty::Scale, 0.15f, rest * 1.6f)
            .Key(AnimatedProperty::Scale, kPopSeconds, Vector3(0))
            .Key(AnimatedProperty::PositionOffset, 0, Vector3(0))
            .Key(AnimatedProperty::PositionOffset, kPopSeconds, Vector3(0, 1.2f, 0));
        auto* animator = model->Add<engine::Animator>();
        animator->AddState("Idle", nullptr);
        animator->AddState("CoinPickUp", pop);
        // Off until something switches it on, so the uncollected coin keeps its placed scale and
        // position.
        animator->SetEnabled(false);
    }
}

Entity* TrackCoins::BuildIncreaseText(engine::Scene& s) {
    Entity* root = s.CreateTemplate("CoinIncreaseText");
    root->Add<TimedDestroy>()->lifetime = kTextSeconds;
    Entity* canvas = s.CreateEntity("Canvas", root);
    canvas->transform().SetLocalPosition({0, 1.2f, 0});
    canvas->transform().SetLocalRotation(engine::math::LookRotation(kTowardsCamera));
    // Brings UI units down to world size: the 200 x 100 canvas below becomes 2.4 x 1.2 world
    // units.
    canvas->transform().SetLocalScale(Vector3(0.012f));
    canvas->Add<engine::Canvas>()->renderMode = engine::CanvasRenderMode::WorldSpace;
    canvas->Add<engine::RectTransform>()->sizeDelta = {200, 100};
    canvas->Add<engine::CanvasGroup>();
    auto rise = std::make_shared<engine::AnimationClip>();
    rise->length = kTextSeconds;
    rise->Key(AnimatedProperty::PositionOffset, 0, Vector3(0))
        .Key(AnimatedProperty::PositionOffset, kTextSeconds, Vector3(0, 1.5f, 0))
        .Key(AnimatedProperty::Alpha, 0, 1.0f)
        .Key(AnimatedProperty::Alpha, kTextSeconds * 0.5f, 1.0f)
        .Key(AnimatedProperty::Alpha, kTextSeconds, 0.0f);
    canvas->Add<engine::Animator>()->AddState("Rise", rise);
    results::ResultsWidgets::Write(*results::ResultsWidgets::Stretched(s, *canvas, "Text"), "+1", 90,
                                   results::ResultsWidgets::kTitleColour);
    return root;
}

Entity* TrackCoins::BuildParticle(engine::Scene& s, Entity& screenParent, Entity& counter) {
    Entity* root = s.CreateTemplate("CoinPickUpEffect");
    auto* sparks = root->Add<engine::ParticleEffect>(engine::ParticlePreset::HitSpark);
    sparks->startColor = {1, 0.9f, 0.3f, 1};
    sparks->endColor = {1, 0.7f, 0.1f, 0};
    sparks->playOnAwake = true;
    root->Add<TimedDestroy>()->lifetime = 1.5f;

    Entity* burstTemplate = s.CreateTemplate("PickupCoinBurst");
    burstTemplate->Add<engine::RectTransform>()->sizeDelta = {0, 0};
    Entity* coin = FlyingCoins::BuildCoin(s);
    // A burst makes one coin more than its spawnCount, hence the minus one: 2 is passed to get 3
    // coins.
    FlyingCoins::AddBurst(*burstTemplate, *coin, kFlyingCoins - 1, kSpread, 0.8f);
    // Kept for reuse from the start: a pick-up must not build them in the match.
    s.Pool(*root, 4);
    s.Pool(*burstTemplate, 8);
    // Enough coins for all 8 pooled bursts flying at once: 8 x 3 = 24. Raise this together with
    // the burst pool above.
    s.Pool(*coin, 8 * kFlyingCoins);

    auto* toScreen = root->Add<PickupCoinBurst>();
    toScreen->burst = burstTemplate;
    toScreen->screenParent = &screenParent;
    toScreen->target = &counter;
    return root;
}

}  // namespace game::rewards
