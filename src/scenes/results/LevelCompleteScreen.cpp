/*
 * Builds the hidden win screen and wires its three components, LevelCompletePanel, LevelUpPanel
 * and ItemDetail, to each other and to the leaderboard. Build makes the panel first, then the item
 * detail, then the level-up display, because the display needs the detail's entity. The display's
 * pictures and the detail's items are filled from the same run of catalogue items in the same
 * order, so position i in either list belongs to level kFirstRewardLevel + i. The builders only
 * create and connect; opening the parts is left to the components.
 */
#include "scenes/results/LevelCompleteScreen.h"

#include <span>
#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/garage/ShopCatalogue.h"
#include "scenes/results/ChestRoomDoor.h"
#include "scenes/results/ResultsWidgets.h"
#include "ui/ItemDetail.h"
#include "ui/LevelCompletePanel.h"
#include "ui/LevelUpPanel.h"

namespace game::results {

namespace {

// In canvas units. The cover over the fill takes its size from these two as well, so the bar and
// its cover resize together.
constexpr float kBarWidth = 90;
constexpr float kBarHeight = 620;

// The garage unlocks its first "Level" shop buttons (ButtonSelection), so reaching level L
// unlocks the catalogue's item L - 1: the rewards run from item 1 (level 2) to the last.
std::span<const garage::ShopItem> RewardItems() {
    // The catalogue must hold at least kFirstRewardLevel - 1 items, as subspan past the end is
    // undefined. With a first reward level of 2 this is subspan(1), and a catalogue of one item
    // gives no rewards.
    return std::span<const garage::ShopItem>(garage::ShopCatalogue::Items()).subspan(LevelUpPanel::kFirstRewardLevel - 1);
}

}  // namespace

engine::Entity* LevelCompleteScreen::Build(engine::Scene& s, engine::Entity& canvas, engine::Entity& leaderboard) {
    // Inactive from the start: activating it is the win, and runs the win sequence.
    engine::Entity* panel = ResultsWidgets::Inactive(ResultsWidgets::Stretched(s, canvas, "LevelCompletePanel"));
    ResultsWidgets::Paint(*panel, ResultsWidgets::kPanelColour);
    auto* complete = panel->Add<LevelCompletePanel>();

    engine::Entity* title = ResultsWidgets::Inactive(ResultsWidgets::Box(s, *panel, "LevelCompleteText", {0.5f, 0.88f}, {1000, 200}));
    ResultsWidgets::Write(*title, "LEVEL COMPLETE", 100, ResultsWidgets::kTitleColour);
    engine::Button* replay = ResultsWidgets::MakeButton(s, *panel, "ReplayButton", "REPLAY", {0.5f, 0.08f}, {460, 150},
                                                        [p = engine::Ref<LevelCompletePanel>(complete)] {
                                                            // When the door reports true the tap ends here and
                                                            // Replay is not called; only on false does the panel
                                                            // replay.
                                                            if (ChestRoomDoor::Open()) return;
                                                            if (LevelCompletePanel* c = p.get()) c->Replay();
                                                        });

    // Built before the level-up display, which stores a pointer to it. That order alone would
    // leave the detail underneath the display.
    engine::Entity* detail = BuildItemDetail(s, *panel, leaderboard);
    complete->levelCompleteText = title;
    complete->replayButton = &replay->entity();
    complete->itemGlowPanel = BuildLevelUp(s, *panel, *detail, leaderboard);
    // The display closes itself only 3 s after opening the item detail, so the detail goes on top.
    detail->transform().SetAsLastSibling();
    complete->_ranking = &leaderboard;
    return panel;
}

engine::Entity* LevelCompleteScreen::BuildLevelUp(engine::Scene& s, engine::Entity& panel, engine::Entity& detail,
                                                  engine::Entity& leaderboard) {
    engine::Entity* glow = ResultsWidgets::Inactive(ResultsWidgets::Box(s, panel, "ItemGlowPanel", {0.5f, 0.5f}, {1000, 1000}));
    auto* display = glow->Add<LevelUpPanel>();
    ResultsWidgets::Write(*ResultsWidgets::Box(s, *glow, "Heading", {0.5f, 0.95f}, {900, 100}), "EXPERIENCE", 70);

    engine::Entity* picture = ResultsWidgets::Box(s, *glow, "ItemImage", {0.38f, 0.5f}, {420, 420});
    ResultsWidgets::Paint(*picture, {1, 1, 1, 1});
    display->itemImage = picture;
    for (const garage::ShopItem& item : RewardItems()) display->rewardImages.push_back(engine::SpriteLibrary::Get(item.sprite));

    engine::Entity* bar = ResultsWidgets::Box(s, *glow, "ExperienceBar", {0.78f, 0.5f}, {kBarWidth, kBarHeight});
    ResultsWidgets::Paint(*bar, {0.02f, 0.03f, 0.05f, 1});
    // The fill spans the whole bar and is not resized; progress shows by scaling the cover that
    // lies over it.
    ResultsWidgets::Paint(*ResultsWidgets::Stretched(s, *bar, "Fill"), {0.2f, 0.85f, 0.3f, 1});
    // Hangs from the bar's top: its local y scale covers that share of the bar downwards.
    engine::Entity* cover = ResultsWidgets::Box(s, *bar, "Blur", {0.5f, 1}, {kBarWidth, kBarHeight / LevelUpPanel::kEmptyCoverScale});
    // The pivot sits on the top edge so that scaling moves only the lower edge. The box is 620 /
    // 2.3, about 270 tall: scale 2.3 covers all 620 units, 1.15 covers the upper 310, and 0
    // uncovers the whole bar.
    cover->Get<engine::RectTransform>()->pivot = {0.5f, 1};
    cover->transform().SetLocalScale({1, LevelUpPanel::kEmptyCoverScale, 1});
    // The panel's colour is slightly see-through, so alpha is raised to 1 here; otherwise the
    // green fill would show through the cover.
    ResultsWidgets::Paint(*cover, {ResultsWidgets::kPanelColour.r, ResultsWidgets::kPanelColour.g, ResultsWidgets::kPanelColour.b, 1});
    display->_blur = cover;

    engine::Entity* percentage = ResultsWidgets::Box(s, *glow, "Percentage", {0.78f, 0.12f}, {300, 100});
    // The starting text agrees with the cover's starting scale, which hides the whole fill.
    display->percentageText = ResultsWidgets::Write(*percentage, "0%", 64);
    display->_detailItem = &detail;
    display->_leaderBoardPanel = &leaderboard;
    return glow;
}

engine::Entity* LevelCompleteScreen::BuildItemDetail(engine::Scene& s, engine::Entity& panel, engine::Entity& leaderboard) {
    engine::Entity* root = ResultsWidgets::Inactive(ResultsWidgets::Box(s, panel, "ItemDetail", {0.5f, 0.5f}, {1000, 1100}));
    ResultsWidgets::Paint(*root, {0.14f, 0.17f, 0.26f, 1});
    auto* detail = root->Add<ItemDetail>();
    ResultsWidgets::Write(*ResultsWidgets::Box(s, *root, "Heading", {0.5f, 0.92f}, {900, 100}), "NEW ITEM UNLOCKED", 64,
                          ResultsWidgets::kTitleColour);
    int level = LevelUpPanel::kFirstRewardLevel;
    for (const garage::ShopItem& reward : RewardItems()) {
        // Items are named by level, "Item2" first, and lie on the same spot, so they are readable
        // only one at a time.
        engine::Entity* item = ResultsWidgets::Box(s, *root, "Item" + std::to_string(level++), {0.5f, 0.55f}, {800, 600});
        ResultsWidgets::Paint(*ResultsWidgets::Box(s, *item, "Picture", {0.5f, 0.6f}, {420, 420}), {1, 1, 1, 1},
                              engine::SpriteLibrary::Get(reward.sprite));
        ResultsWidgets::Write(*ResultsWidgets::Box(s, *item, "Name", {0.5f, 0.05f}, {800, 100}), std::string(reward.title), 64);
        detail->items.emplace_back(item);
    }
    engine::Button* claim = ResultsWidgets::MakeButton(s, *root, "ClaimButton", "CLAIM", {0.5f, 0.1f}, {460, 150},
                                                       [d = engine::Ref<ItemDetail>(detail)] {
                                                           if (ItemDetail* item = d.get()) item->ClaimButton();
                                                       });
    // Starts hidden and is handed over as contButton, through which ItemDetail can show it.
    claim->entity().SetActive(false);
    detail->contButton = &claim->entity();
    detail->leaderBoard = &leaderboard;
    detail->levelCompletedPanel = &panel;
    return root;
}

}  // namespace game::results
