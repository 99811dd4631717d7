#include "scenes/arena/ArenaPanels.h"

#include <memory>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiImage.h"
#include "scenes/Skins.h"
#include "scenes/UiFactory.h"
#include "scenes/rewards/ChestRoom.h"
#include "scenes/rewards/FlyingCoins.h"
#include "ui/HUDPanel.h"
#include "ui/HomePanel.h"
#include "ui/LevelSlider.h"

namespace game {

namespace {

const engine::Vector2 kTopLeft{0, 1};
const engine::Vector2 kTopRight{1, 1};
const engine::Vector2 kTop{0.5f, 1};
const engine::Vector2 kPanelCentre{0.5f, 0.5f};
const engine::Vector2 kPanelBottom{0.5f, 0};
const engine::Color kCoinYellow{1.0f, 0.82f, 0.1f, 1};
const engine::Color kBadge{0.1f, 0.11f, 0.14f, 0.8f};
constexpr float kHomeFadeSeconds = 1;

}  // namespace

ArenaScreen ArenaPanels::Build(engine::Scene& scene) {
    ArenaScreen screen;
    screen.canvas = UiFactory::Canvas(scene, "ArenaCanvas", 0);
    BuildHome(screen);
    BuildHud(screen);
    screen.chestPanel = rewards::ChestRoom::Build(scene);

    // The coins ("CollectCoin") in every panel, including the end-of-match count-up.
    engine::Entity* readOut = UiFactory::Canvas(scene, "CoinReadOutCanvas", 10);
    UiFactory::Box(readOut, "CoinBadge", kTopLeft, {205, -70}, {370, 90}, kBadge);
    // The skin's coin comes at its native size: the icon and the number sit right of a plain
    // icon's place to fit inside the badge.
    engine::UiImage* coinIcon = UiFactory::Box(readOut, "CoinIcon", kTopLeft, {90, -76}, {56, 56}, kCoinYellow);
    Skins::AttachSprite(coinIcon->entity(), SpriteType::Coin);
    // The track's coins are coins: they fly here.
    rewards::FlyingCoins::MakeTarget(coinIcon->entity());
    screen.coinTotal = &coinIcon->entity();
    screen.coinReadOut = UiFactory::Label(readOut, "CoinReadOut", "0", 56, kTopLeft, {270, -70}, {240, 80}, kCoinYellow,
                                          engine::TextAnchor::MiddleLeft);
    return screen;
}

void ArenaPanels::BuildHome(ArenaScreen& screen) {
    engine::Entity* panel = UiFactory::Panel(screen.canvas, "HomePanel", {0, 0, 0, 0.35f});
    panel->Add<engine::CanvasGroup>();
    auto* animator = panel->Add<engine::Animator>();
    animator->AddState("Idle", nullptr);
    animator->AddState("FadeOut", std::make_shared<engine::AnimationClip>(engine::AnimationClip::FadeOut(kHomeFadeSeconds)));

    auto* home = panel->Add<HomePanel>();
    home->title = &UiFactory::Label(panel, "Title", "BLOCKWRECK", 120, kTop, {0, -320}, {1000, 160})->entity();
    engine::UiImage* badge = UiFactory::Box(panel, "ReadyBadge", kPanelBottom, {0, 360}, {560, 120}, kBadge);
    UiFactory::Label(&badge->entity(), "ReadyText", "GET READY", 64, kPanelCentre, {0, 0}, {540, 110}, kCoinYellow);
    home->button = &badge->entity();
    home->targetTransform =
        &UiFactory::Label(panel, "Countdown", "3", 400, kPanelCentre, {0, 0}, {600, 500}, {1, 1, 1, 1})->entity();
    screen.homePanel = panel;
    screen.home = home;
}

void ArenaPanels::BuildHud(ArenaScreen& screen) {
    engine::Entity* panel = UiFactory::Panel(screen.canvas, "HUDPanel", {0, 0, 0, 0});
    panel->SetActive(false);
    auto* hud = panel->Add<HUDPanel>();

    // The garage's energy ("Coin") at the top right, with the garage's energy icon.
    UiFactory::Box(panel, "TotalBadge", kTopRight, {-170, -70}, {300, 90}, kBadge);
    UiFactory::Box(panel, "TotalIcon", kTopRight, {-280, -70}, {56, 56}, {1, 1, 1, 1})->sprite =
        engine::SpriteLibrary::Get("Energy");
    hud->coinText = UiFactory::Label(panel, "TotalCoins", "0", 56, kTopRight, {-140, -70}, {200, 80},
                                     {1, 1, 1, 1}, engine::TextAnchor::MiddleLeft);

    // The current and next level on either side of the level bar, below the coins and clear
    // of the standings under them.
    auto* levelBar = panel->Add<LevelSlider>();
    levelBar->levelProgress = true;
    levelBar->fill = UiFactory::FillBar(panel, "LevelBar", kTop, {0, -180}, {520, 36}, {0.2f, 0.22f, 0.28f, 0.9f},
                                        {0.98f, 0.55f, 0.15f, 1});
    UiFactory::Box(panel, "CurrentLevelBadge", kTop, {-320, -180}, {100, 100}, {0.98f, 0.55f, 0.15f, 1});
    hud->currentLevelText = UiFactory::Label(panel, "CurrentLevel", "1", 60, kTop, {-320, -180}, {100, 100});
    UiFactory::Box(panel, "NextLevelBadge", kTop, {320, -180}, {100, 100}, {0.35f, 0.38f, 0.45f, 1});
    hud->nextLevelText = UiFactory::Label(panel, "NextLevel", "2", 60, kTop, {320, -180}, {100, 100});

    // The tip, until the first touch of the match: under the level bar, right of the
    // standings, clear of the car and the controls.
    engine::UiImage* tip = UiFactory::Box(panel, "Tip", kTopRight, {-320, -330}, {600, 90}, kBadge);
    UiFactory::Label(&tip->entity(), "TipText", "Hold and drag to drive", 44, kPanelCentre, {0, 0}, {580, 80});
    hud->tip = &tip->entity();
    screen.hudPanel = panel;
    screen.hud = hud;
}

}  // namespace game
