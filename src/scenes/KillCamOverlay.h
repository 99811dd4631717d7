#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

// What a kill-cam shows over its replay: a band with who knocked out whom, a SLOW MOTION
// mark for the slowed part, and SKIP. Built in the replay's own scene, above its HUD; the
// button is found by where it is (the replay's input is the journal's, not the finger's).
class KillCamOverlay {
public:
    static constexpr int kSortingOrder = 190;

    struct Parts {
        engine::Ref<engine::Button> skip;
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Entity> slowMotion;
    };
    static Parts Build(engine::Scene& scene);
};

}  // namespace game
