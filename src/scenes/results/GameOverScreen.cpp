/*
 * Builds the loss screen as an inactive panel whose GameOverPanel component gets the title, coin
 * line and replay button to work with. The coin label goes back to the caller in Parts, since the
 * match timer, not this panel, writes to it.
 */
#include "scenes/results/GameOverScreen.h"

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "scenes/results/ResultsWidgets.h"
#include "ui/GameOverPanel.h"

namespace game::results {

GameOverScreen::Parts GameOverScreen::Build(engine::Scene& s, engine::Entity& canvas) {
    Parts parts;
    // Inactive from the start: activating it is the loss, and reports it.
    parts.panel = ResultsWidgets::Inactive(ResultsWidgets::Stretched(s, canvas, "GameOverPanel"));
    ResultsWidgets::Paint(*parts.panel, ResultsWidgets::kPanelColour);
    auto* over = parts.panel->Add<GameOverPanel>();

    // The title, the coin line and the button are each inactive in their own right, so activating
    // the panel alone shows just its painted background.
    engine::Entity* title = ResultsWidgets::Inactive(ResultsWidgets::Box(s, *parts.panel, "TryAgainText", {0.5f, 0.7f}, {1000, 200}));
    ResultsWidgets::Write(*title, "TRY AGAIN", 120, {1, 0.3f, 0.25f, 1});

    engine::Entity* collect = ResultsWidgets::Inactive(ResultsWidgets::Box(s, *parts.panel, "Collect", {0.5f, 0.5f}, {600, 160}));
    ResultsWidgets::Paint(*ResultsWidgets::Box(s, *collect, "Coin", {0.2f, 0.5f}, {130, 130}), {1, 1, 1, 1},
                          engine::SpriteLibrary::Get("Coin"));
    parts.coinText = ResultsWidgets::Write(*ResultsWidgets::Box(s, *collect, "Amount", {0.62f, 0.5f}, {360, 160}), "+10", 100,
                                           ResultsWidgets::kTitleColour);

    // The button reads GARAGE but calls Replay on the panel's component, through a Ref checked at
    // each click.
    engine::Button* replay = ResultsWidgets::MakeButton(s, *parts.panel, "ReplayButton", "GARAGE", {0.5f, 0.25f}, {460, 150},
                                                        [p = engine::Ref<GameOverPanel>(over)] {
                                                            if (GameOverPanel* o = p.get()) o->Replay();
                                                        });
    replay->entity().SetActive(false);

    // Handed over as entities, so the component can switch whole groups on, such as the coin with
    // its amount.
    over->tryAgainText = title;
    over->collect = collect;
    over->replayButton = &replay->entity();
    return parts;
}

}  // namespace game::results
