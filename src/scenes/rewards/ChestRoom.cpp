/*
 * Builds the chest room: a full-screen panel with a coin counter, a grid of chests, a row of keys
 * and two buttons. ChestPanel is the hub: it holds the chests, keys, counter and buttons, and taps
 * on chests and buttons are passed to it. The prize templates are made once and shared by every
 * chest, and the flying coin must exist before the normal prize, whose burst uses it. The canvas
 * stays active while the panel starts inactive, so activating the panel is enough to show the
 * room.
 */
#include "scenes/rewards/ChestRoom.h"

#include <memory>
#include <string>

#include "flow/GameManager.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/UiFactory.h"
#include "scenes/results/ResultsWidgets.h"
#include "scenes/rewards/FlyingCoins.h"
#include "ui/ChestPanel.h"
#include "ui/ChestUI.h"
#include "ui/Prize.h"
#include "ui/SpreadCollectable.h"

namespace game::rewards {

using engine::Entity;
using results::ResultsWidgets;

namespace {

// Above the result panels (0), below the coin read-out (10).
constexpr int kSortingOrder = 5;
// The grid in BuildChest is laid out for this many columns; its anchor steps of 0.3 do not follow
// from the constant and must be changed with it.
constexpr int kColumns = 3;
constexpr float kChestSize = 300;
constexpr float kKeySize = 130;
constexpr int kBurstCoins = 7;
constexpr int kBurstRange = 150;
const engine::Color kRoomColour{0.16f, 0.09f, 0.04f, 1};
const engine::Color kBadge{0.1f, 0.11f, 0.14f, 0.85f};

std::shared_ptr<engine::AnimationClip> Clip(engine::AnimationClip clip) {
    return std::make_shared<engine::AnimationClip>(std::move(clip));
}

// The name must match the int parameter the animator declares with AddInt; both the chests and the
// keys use "state".
engine::AnimatorCondition StateIs(int value) {
    return {"state", engine::AnimatorCondition::Mode::Equals, value};
}

// "state" 0 rests, 1 shakes the chest once, 2 pops it open.
engine::Animator* ChestAnimator(Entity& chest) {
    // The conditions test different values of one parameter, so at most one of the three
    // transitions can hold at a time.
    auto* animator = chest.Add<engine::Animator>();
    animator->AddInt("state");
    animator->AddState("Stop", nullptr);
    animator->AddState("Idle", Clip(engine::AnimationClip::Shake(0.4f, 8, 2)));
    animator->AddState("Open", Clip(engine::AnimationClip::ScalePop(0.5f, 1, 1.3f, 1)));
    animator->AddTransition("", "Stop", {StateIs(0)});
    animator->AddTransition("", "Idle", {StateIs(1)});
    animator->AddTransition("", "Open", {StateIs(2)});
    return animator;
}

}  // namespace

Entity* ChestRoom::Build(engine::Scene& s, int chests) {
    Entity* canvas = UiFactory::Canvas(s, "ChestCanvas", kSortingOrder);
    Entity* panel = ResultsWidgets::Inactive(ResultsWidgets::Stretched(s, *canvas, "ChestPanel"));
    // Catches the taps meant for the leaderboard under it.
    ResultsWidgets::Paint(*panel, kRoomColour);
    auto* room = panel->Add<ChestPanel>();
    ResultsWidgets::Write(*ResultsWidgets::Box(s, *panel, "Title", {0.5f, 0.9f}, {1000, 160}), "CHEST ROOM", 110,
                          ResultsWidgets::kTitleColour);

    Entity* counter = BuildCounter(s, *panel);
    room->spreadTarget = counter;
    // Depends on BuildCounter naming the label's entity "Amount"; the result is used without a
    // null check, so the two names must change together.
    room->coinText = counter->FindChild("Amount")->Get<engine::Text>();

    Entity* flyingCoin = FlyingCoins::BuildCoin(s);
    Entity* normal = BuildNormalPrize(s, *flyingCoin);
    Entity* best = BuildBestPrize(s);
    // Chests are appended in index order, so the index each chest's tap handler captures is also
    // its position in room->chests.
    for (int i = 0; i < chests; ++i) room->chests.emplace_back(BuildChest(s, *panel, *room, i, *normal, *best));

    Entity* keys = BuildKeys(s, *panel);
    room->keysContainer = keys;
    for (int i = 0; i < keys->childCount(); ++i) room->keys.emplace_back(keys->child(i));

    const engine::Ref<ChestPanel> ref(room);
    // Shares the keys' anchor and is created after them, so it is drawn over the key row once
    // shown. It starts hidden, and ChestPanel reaches it through additionalKeyButton.
    engine::Button* offer = ResultsWidgets::MakeButton(s, *panel, "AdditionalKeyButton", "+3 KEYS", {0.5f, 0.2f}, {520, 150},
                                                       [ref] {
                                                           if (ChestPanel* r = ref.get()) r->CallbackHandler();
                                                       });
    offer->entity().SetActive(false);
    room->additionalKeyButton = &offer->entity();
    engine::Button* decline = ResultsWidgets::MakeButton(s, *panel, "NoThanksButton", "NO THANKS", {0.5f, 0.1f}, {520, 130},
                                                         [ref] {
                                                             if (ChestPanel* r = ref.get()) r->NoThanks();
                                                         });
    // Replaces the green that MakeButton gives its buttons, so declining looks less prominent than
    // the offer.
    decline->entity().Get<engine::UiImage>()->color = {0.45f, 0.45f, 0.5f, 1};
    decline->entity().SetActive(false);
    room->noThanksButton = &decline->entity();
    return panel;
}

Entity* ChestRoom::BuildCounter(engine::Scene& s, Entity& panel) {
    // Room for eight digits: the prizes take a five-digit purse past 100000.
    Entity* counter = ResultsWidgets::Box(s, panel, "CoinCounter", {0.5f, 0.8f}, {600, 120});
    // The badge is 600 wide: the icon covers 27 to 117 and the amount 140 to 580, so a long number
    // has room without running into the icon.
    ResultsWidgets::Paint(*counter, kBadge);
    ResultsWidgets::Paint(*ResultsWidgets::Box(s, *counter, "Icon", {0.12f, 0.5f}, {90, 90}), {1, 1, 1, 1},
                          engine::SpriteLibrary::Get("Coin"));
    ResultsWidgets::Write(*ResultsWidgets::Box(s, *counter, "Amount", {0.6f, 0.5f}, {440, 110}), "0", 70);
    // The whole counter is the target, the same entity that Build stores as spreadTarget.
    FlyingCoins::MakeTarget(*counter);
    return counter;
}

ChestUI* ChestRoom::BuildChest(engine::Scene& s, Entity& panel, ChestPanel& room, int index, Entity& normal,
                               Entity& best) {
    // Fills rows from left to right. Index 4 gives row 1 and column 1, so its anchor is (0.5,
    // 0.41). Six chests fill two rows; a seventh would land at y 0.22, where the keys are.
    const int row = index / kColumns;
    const float x = 0.2f + 0.3f * static_cast<float>(index % kColumns);
    const float y = 0.6f - 0.19f * static_cast<float>(row);
    Entity* e = ResultsWidgets::Box(s, panel, "Chest" + std::to_string(index), {x, y}, {kChestSize, kChestSize});
    // A clear graphic so the whole square takes the tap.
    ResultsWidgets::Paint(*e, {0, 0, 0, 0});
    auto* chest = e->Add<ChestUI>();
    chest->animator = ChestAnimator(*e);
    // Each chest points to the same two templates, so a change to a template affects all chests.
    chest->prizes = {{ChestUI::PrizeType::Normal, &normal}, {ChestUI::PrizeType::Best, &best}};
    Entity* picture = ResultsWidgets::Box(s, *e, "Picture", {0.5f, 0.5f}, {kChestSize - 20, kChestSize - 20});
    // The picture takes no taps; they go to the clear square, which carries the button.
    ResultsWidgets::Paint(*picture, {1, 1, 1, 1}, engine::SpriteLibrary::Get("Chest"))->raycastTarget = false;
    chest->chest = picture;
    // Created after the picture, so a prize placed in it is drawn over the chest. As a child of
    // the animated entity it also shakes and pops along with it.
    chest->container = ResultsWidgets::Box(s, *e, "PrizeContainer", {0.5f, 0.5f}, {kChestSize, kChestSize});

    auto* button = e->Add<engine::Button>();
    // The index is captured by value, and the room through a Ref that is checked before use.
    button->onClick = [ref = engine::Ref<ChestPanel>(&room), index] {
        if (ChestPanel* r = ref.get()) r->ChooseChest(index);
    };
    return chest;
}

Entity* ChestRoom::BuildKeys(engine::Scene& s, Entity& panel) {
    Entity* keys = ResultsWidgets::Box(s, panel, "Keys", {0.5f, 0.2f}, {3 * (kKeySize + 40), kKeySize + 20});
    // Lets the whole key row be faded as one instead of key by key.
    keys->Add<engine::CanvasGroup>();
    for (int i = 0; i < ChestPanel::kKeys; ++i) {
        // Spreads the keys evenly by their centres: three keys get the anchors 1/6, 1/2 and 5/6 of
        // the 510 wide row, which is 85, 255 and 425, with gaps of 40 between them.
        Entity* key = ResultsWidgets::Box(s, *keys, "Key" + std::to_string(i),
                                          {(0.5f + static_cast<float>(i)) / ChestPanel::kKeys, 0.5f}, {kKeySize, kKeySize});
        // "state" 1 is a used key: it shrinks away; 0 brings it back (a state without a clip
        // would keep it shrunk).
        auto* animator = key->Add<engine::Animator>();
        // The animator is on the key's root and the picture is a child, so scaling the root
        // shrinks the picture with it.
        animator->AddInt("state");
        animator->AddState("Ready", Clip(engine::AnimationClip::ScalePop(0.01f, 1, 1, 1)));
        animator->AddState("Used", Clip(engine::AnimationClip::ScalePop(0.4f, 1, 1.3f, 0)));
        animator->AddTransition("", "Used", {StateIs(1)});
        animator->AddTransition("", "Ready", {StateIs(0)});
        ResultsWidgets::Paint(*ResultsWidgets::Stretched(s, *key, "Picture"), {1, 1, 1, 1},
                              engine::SpriteLibrary::Get("Key"))->raycastTarget = false;
    }
    return keys;
}

Entity* ChestRoom::BuildNormalPrize(engine::Scene& s, Entity& flyingCoin) {
    Entity* root = s.CreateTemplate("NormalPrize");
    // Stretched rather than sized, so the prize takes on the size of the parent it is placed
    // under.
    root->Add<engine::RectTransform>()->Stretch();
    auto* prize = root->Add<Prize>();
    prize->type = ChestUI::PrizeType::Normal;
    // This prize carries a range instead of a fixed amount, so its label holds only a placeholder
    // "0"; the best prize sets coin directly.
    prize->minRange = kNormalPrizeMin;
    prize->maxRange = kNormalPrizeMax;
    ResultsWidgets::Paint(*ResultsWidgets::Box(s, *root, "Coin", {0.5f, 0.62f}, {150, 150}), {1, 1, 1, 1},
                          engine::SpriteLibrary::Get("Coin"))->raycastTarget = false;
    prize->coinText = ResultsWidgets::Write(*ResultsWidgets::Box(s, *root, "Amount", {0.5f, 0.2f}, {280, 100}), "0", 72,
                                            ResultsWidgets::kTitleColour);
    // A point of no size on the coin picture's own anchor, so the burst is centred on that coin.
    Entity* point = ResultsWidgets::Box(s, *root, "CoinBurst", {0.5f, 0.62f}, {0, 0});
    prize->spreadCollectable = FlyingCoins::AddBurst(*point, flyingCoin, kBurstCoins, kBurstRange, 1);
    return root;
}

Entity* ChestRoom::BuildBestPrize(engine::Scene& s) {
    Entity* root = s.CreateTemplate("BestPrize");
    root->Add<engine::RectTransform>()->Stretch();
    auto* prize = root->Add<Prize>();
    prize->type = ChestUI::PrizeType::Best;
    // The amount is fixed, so the label below can be written from the same constant and the two
    // cannot differ at the start.
    prize->coin = kBestPrize;
    // Created before the coin, so the half-transparent circle lies behind it.
    ResultsWidgets::Paint(*ResultsWidgets::Box(s, *root, "Glow", {0.5f, 0.55f}, {260, 260}), {1, 0.85f, 0.2f, 0.5f},
                          engine::SpriteLibrary::Get("Circle"))->raycastTarget = false;
    ResultsWidgets::Paint(*ResultsWidgets::Box(s, *root, "Coin", {0.5f, 0.6f}, {190, 190}), {1, 1, 1, 1},
                          engine::SpriteLibrary::Get("Coin"))->raycastTarget = false;
    prize->coinText = ResultsWidgets::Write(*ResultsWidgets::Box(s, *root, "Amount", {0.5f, 0.16f}, {280, 100}),
                                            std::to_string(kBestPrize), 80, ResultsWidgets::kTitleColour);
    ResultsWidgets::Write(*ResultsWidgets::Box(s, *root, "Best", {0.5f, 0.92f}, {280, 70}), "BEST", 56, {1, 1, 1, 1});
    return root;
}

}  // namespace game::rewards
