/*
 * Creates the ending screens once, up front, and gives the TipManager what it needs to run them:
 * pointers to the panels, the percentage label and the continue button. Control comes back through
 * the two buttons, whose presses call a TipManager method. No screen is shown or switched from
 * here. The panels and the item detail are hidden by being inactive, the blur by being
 * transparent, so they are brought up in different ways.
 */
#include "scenes/tutorial/TutorialEnding.h"

#include <memory>

#include "garage/TipManager.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/Skins.h"
#include "scenes/UiFactory.h"
#include "scenes/results/ResultsWidgets.h"

namespace game::tutorial {

namespace {

using results::ResultsWidgets;

constexpr int kCanvasOrder = 20;
const engine::Vector2 kButtonSize{720, 150};
const engine::Color kDetailColour{0.14f, 0.17f, 0.26f, 1};

}  // namespace

void TutorialEnding::Build(engine::Scene& scene, TipManager& tips) {
    engine::Entity* canvas = UiFactory::Canvas(scene, "TipEndingCanvas", kCanvasOrder);
    // Drawn in this order: the blur dims the level-up panel once the item detail comes.
    tips.levelUpPanel = BuildLevelUp(scene, *canvas, tips);
    // Its place between the panels matters: built after the item detail or the rank panel, it
    // would be drawn over them and dim them as well.
    tips.blur = BuildBlur(scene, *canvas);
    tips.itemDetail = BuildItemDetail(scene, *canvas, tips);
    tips.rankPanel = BuildRankPanel(scene, *canvas, tips);
}

engine::Entity* TutorialEnding::BuildLevelUp(engine::Scene& scene, engine::Entity& canvas, TipManager& tips) {
    // Only the panel itself is made inactive. The children built below need no switching of their
    // own and appear along with it.
    engine::Entity* panel = ResultsWidgets::Inactive(ResultsWidgets::Stretched(scene, canvas, "LevelUpPanel"));
    ResultsWidgets::Paint(*panel, ResultsWidgets::kPanelColour);
    ResultsWidgets::Write(*ResultsWidgets::Box(scene, *panel, "Heading", {0.5f, 0.82f}, {1000, 160}), "WELL DONE!", 110,
                          ResultsWidgets::kTitleColour);
    ResultsWidgets::Write(*ResultsWidgets::Box(scene, *panel, "Caption", {0.5f, 0.72f}, {1000, 100}),
                          "Tutorial complete", 64);
    engine::Entity* ring = ResultsWidgets::Box(scene, *panel, "Ring", {0.5f, 0.48f}, {460, 460});
    ResultsWidgets::Paint(*ring, {0.2f, 0.85f, 0.3f, 1}, engine::SpriteLibrary::Get("Circle"));
    // A child of the ring anchored at its middle, so the number stays centred if the ring is
    // moved.
    engine::Entity* percentage = ResultsWidgets::Box(scene, *ring, "Percentage", {0.5f, 0.5f}, {400, 200});
    // The label is handed over here rather than in Build, as the number has to change later; "0%"
    // is just its starting text.
    tips.percentageText = ResultsWidgets::Write(*percentage, "0%", 120, {0.05f, 0.08f, 0.12f, 1});
    ResultsWidgets::Write(*ResultsWidgets::Box(scene, *panel, "Experience", {0.5f, 0.3f}, {1000, 100}), "EXPERIENCE",
                          64);
    return panel;
}

// Unlike the panels this entity stays active, and it is the group's zero alpha that hides it.
// Switching on its animator is then enough to make it appear.
engine::Entity* TutorialEnding::BuildBlur(engine::Scene& scene, engine::Entity& canvas) {
    engine::Entity* blur = ResultsWidgets::Stretched(scene, canvas, "Blur");
    // Never in the way of a touch, even once shown: the panels on top take the presses.
    ResultsWidgets::Paint(*blur, {0, 0, 0, 0.6f})->raycastTarget = false;
    auto* group = blur->Add<engine::CanvasGroup>();
    // The group's alpha multiplies the image's own 0.6, so the screen behind is darkened by 60% at
    // most, when the group is at 1.
    group->alpha = 0;
    group->blocksRaycasts = false;
    auto* animator = blur->Add<engine::Animator>();
    animator->AddState("FadeIn", std::make_shared<engine::AnimationClip>(engine::AnimationClip::FadeIn(kBlurFadeSeconds)));
    // An enabled animator could start the fade as soon as the scene runs, long before the item
    // detail is due.
    animator->SetEnabled(false);
    return blur;
}

engine::Entity* TutorialEnding::BuildItemDetail(engine::Scene& scene, engine::Entity& canvas, TipManager& tips) {
    // A box of fixed size rather than a stretched panel, so the dimmed level-up panel remains
    // visible around it.
    engine::Entity* detail =
        ResultsWidgets::Inactive(ResultsWidgets::Box(scene, canvas, "ItemDetail", {0.5f, 0.5f}, {1000, 1100}));
    ResultsWidgets::Paint(*detail, kDetailColour);
    ResultsWidgets::Write(*ResultsWidgets::Box(scene, *detail, "Heading", {0.5f, 0.92f}, {900, 100}),
                          "NEW ITEM UNLOCKED", 64, ResultsWidgets::kTitleColour);
    ResultsWidgets::Paint(*ResultsWidgets::Box(scene, *detail, "Picture", {0.5f, 0.6f}, {420, 420}), {1, 1, 1, 1},
                          engine::SpriteLibrary::Get("Saw1"));
    ResultsWidgets::Write(*ResultsWidgets::Box(scene, *detail, "Name", {0.5f, 0.35f}, {900, 100}), "SAW", 64);
    ResultsWidgets::Write(*ResultsWidgets::Box(scene, *detail, "Hint", {0.5f, 0.27f}, {900, 80}),
                          "Fit it on your car in the garage", 44);
    engine::Entity* button = SkinnedButton(scene, *detail, "ContinueButton", "CONTINUE", {0.5f, 0.1f},
                                           &TipManager::DetailContButton, tips);
    // The button is off separately from the detail: activating the detail alone does not bring it
    // up. Whoever shows the detail must also activate the button through the pointer stored next,
    // or the player cannot continue.
    button->SetActive(false);
    tips.detContButon = button;
    return detail;
}

engine::Entity* TutorialEnding::BuildRankPanel(engine::Scene& scene, engine::Entity& canvas, TipManager& tips) {
    engine::Entity* panel = ResultsWidgets::Inactive(ResultsWidgets::Stretched(scene, canvas, "RankPanel"));
    // At 0.97 alpha and drawn last, this panel all but covers the other screens, so they need not
    // be hidden for it to be readable.
    ResultsWidgets::Paint(*panel, {0.06f, 0.07f, 0.11f, 0.97f});
    ResultsWidgets::Write(*ResultsWidgets::Box(scene, *panel, "Heading", {0.5f, 0.8f}, {1000, 160}), "RANKS", 110,
                          ResultsWidgets::kTitleColour);
    ResultsWidgets::Write(*ResultsWidgets::Box(scene, *panel, "Line1", {0.5f, 0.62f}, {1000, 90}),
                          "Six cars in every match.", 56);
    ResultsWidgets::Write(*ResultsWidgets::Box(scene, *panel, "Line2", {0.5f, 0.56f}, {1000, 90}),
                          "The more blocks you keep,", 56);
    ResultsWidgets::Write(*ResultsWidgets::Box(scene, *panel, "Line3", {0.5f, 0.50f}, {1000, 90}),
                          "the higher your rank and reward.", 56);
    // This button is left active and its pointer is not kept, so it can be pressed as soon as the
    // panel is shown.
    SkinnedButton(scene, *panel, "RankButton", "GARAGE", {0.5f, 0.2f}, &TipManager::RankButton, tips);
    return panel;
}

engine::Entity* TutorialEnding::SkinnedButton(engine::Scene& scene, engine::Entity& parent, std::string name,
                                              std::string label, engine::Vector2 anchor, void (TipManager::*press)(),
                                              TipManager& tips) {
    // The press is a pointer to a TipManager method, which lets one helper serve both buttons. The
    // lambda holds a Ref and looks the manager up at press time, so a press does nothing once the
    // Ref no longer yields one.
    engine::Button* button = ResultsWidgets::MakeButton(scene, parent, std::move(name), std::move(label), anchor,
                                                        kButtonSize, [t = engine::Ref<TipManager>(&tips), press] {
                                                            if (TipManager* manager = t.get()) (manager->*press)();
                                                        });
    engine::Entity& e = button->entity();
    // Relies on MakeButton having made the label the button's first child. The icon is added
    // afterwards so that it does not take that place.
    Skins::AttachTextColor(*e.child(0), ColorType::PlayButton);
    engine::Entity* icon = ResultsWidgets::Box(scene, e, "Icon", {0.9f, 0.5f}, {128, 128});
    // Lies over the right end of the button, 584 to 712 of its 720 width. It lets touches through
    // so that a press on the picture still counts as a press on the button.
    ResultsWidgets::Paint(*icon, {1, 1, 1, 1})->raycastTarget = false;
    Skins::AttachSprite(*icon, SpriteType::PlayButton);
    return &e;
}

}  // namespace game::tutorial
