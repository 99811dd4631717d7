/*
 * Builds the two screens for a match that was cut off: the offer with its two buttons, and the
 * progress bar. Each call makes a new canvas at the same sorting order and leaves it showing.
 * Nothing is kept here, so the caller works through the returned buttons or fill, which are also
 * its way to the canvas when the screen has to go.
 */
#include "scenes/ResumeScreen.h"

#include "platform/ui/RectTransform.h"
#include "scenes/UiFactory.h"
#include "scenes/results/ResultsWidgets.h"

namespace game {

using engine::Vector2;
using results::ResultsWidgets;

namespace {

const Vector2 kResumeCentre{0.5f, 0.5f};

}  // namespace

ResumeScreen::Offer ResumeScreen::Build(engine::Scene& scene, std::function<void()> onResume,
                                        std::function<void()> onDiscard) {
    engine::Entity* canvas = UiFactory::Canvas(scene, "ResumeCanvas", kSortingOrder);
    engine::Entity* panel = UiFactory::Panel(canvas, "ResumePanel", ResultsWidgets::kPanelColour);
    // The panel catches touches, so that only the two buttons react while the offer is up.
    panel->Get<engine::UiImage>()->raycastTarget = true;
    UiFactory::Label(panel, "Title", "MATCH CUT OFF", 100, kResumeCentre, {0, 420}, {1000, 160}, ResultsWidgets::kTitleColour);
    UiFactory::Label(panel, "Text", "The game stopped mid-match.\nPlay on from where it stopped?", 48, kResumeCentre,
                     {0, 240}, {1000, 180});
    Offer offer;
    offer.resume = ResultsWidgets::MakeButton(scene, *panel, "Resume", "RESUME MATCH", kResumeCentre, {720, 170},
                                              std::move(onResume));
    offer.resume->entity().Get<engine::RectTransform>()->anchoredPosition = {0, 0};
    offer.discard =
        ResultsWidgets::MakeButton(scene, *panel, "Discard", "DISCARD", kResumeCentre, {720, 170}, std::move(onDiscard));
    // Both buttons share the centre anchor and a height of 170, so the offsets 0 and -220 keep
    // them 50 units apart.
    offer.discard->entity().Get<engine::RectTransform>()->anchoredPosition = {0, -220};
    ResultsWidgets::Tinted(offer.discard, ResultsWidgets::kQuietButton);
    return offer;
}

engine::UiImage* ResumeScreen::BuildProgress(engine::Scene& scene) {
    engine::Entity* canvas = UiFactory::Canvas(scene, "ResumeProgress", kSortingOrder);
    engine::Entity* panel = UiFactory::Panel(canvas, "Dim", {0, 0, 0, 0.55f});
    UiFactory::Label(panel, "Title", "Resuming the match...", 80, kResumeCentre, {0, 120}, {1000, 140});
    engine::UiImage* fill = UiFactory::FillBar(panel, "Progress", kResumeCentre, {0, -40}, {800, 60}, {0.2f, 0.22f, 0.28f, 1},
                                               {0.98f, 0.75f, 0.15f, 1});
    // Starts the bar empty; the caller moves it by setting fillAmount on the returned image.
    fill->fillAmount = 0;
    return fill;
}

}  // namespace game
