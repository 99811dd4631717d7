#pragma once
#include <functional>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

namespace game {

// What the game shows when it finds the match it was stopped in: "Resume match" and
// "Discard" over everything else; and, while the match is being rebuilt, a bar of how far it
// has come (in the match's own scene, on top, touching nothing of the match).
class ResumeScreen {
public:
    static constexpr int kSortingOrder = 200;

    struct Offer {
        engine::Button* resume = nullptr;
        engine::Button* discard = nullptr;
    };
    static Offer Build(engine::Scene& scene, std::function<void()> onResume, std::function<void()> onDiscard);
    // The progress bar's fill (0..1); its canvas is the fill's canvas root.
    static engine::UiImage* BuildProgress(engine::Scene& scene);
};

}  // namespace game
