/*
 * Lays a band, a title, a slow-motion mark and a skip button on one canvas and returns references
 * to the last three.
 */
#include "scenes/KillCamOverlay.h"

#include "platform/ui/RectTransform.h"
#include "scenes/UiFactory.h"
#include "scenes/results/ResultsWidgets.h"

namespace game {

using engine::Vector2;
using results::ResultsWidgets;

KillCamOverlay::Parts KillCamOverlay::Build(engine::Scene& scene) {
    engine::Entity* canvas = UiFactory::Canvas(scene, "KillCamCanvas", kSortingOrder);
    const Vector2 top{0.5f, 1};
    UiFactory::Box(canvas, "Band", top, {0, -150}, {1080, 190}, {0, 0, 0, 0.6f});
    Parts parts;
    parts.title = UiFactory::Label(canvas, "Title", "KILL-CAM", 64, top, {0, -150}, {1000, 160},
                                   ResultsWidgets::kTitleColour);
    engine::Text* slow = UiFactory::Label(canvas, "SlowMotion", "SLOW MOTION", 52, top, {0, -300}, {700, 90},
                                          {1, 0.35f, 0.3f, 1});
    parts.slowMotion = &slow->entity();
    // Starts hidden. The returned reference is to the entity, not the text, so that the mark can
    // be switched as a whole.
    slow->entity().SetActive(false);
    engine::Button* skip = ResultsWidgets::MakeButton(scene, *canvas, "Skip", "SKIP", {1, 0}, {300, 140}, [] {});
    // MakeButton takes an anchor but no offset, so the place is set afterwards: 190 units left of
    // the bottom right corner and 150 above it.
    skip->entity().Get<engine::RectTransform>()->anchoredPosition = {-190, 150};
    parts.skip = skip;
    return parts;
}

}  // namespace game
