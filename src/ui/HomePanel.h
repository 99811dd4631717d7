#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

namespace game {

// The arena's start screen: counts down "3", "2", "1", one second each with the number
// shrinking from double size, then starts the match (Play). Switching the panel off stops
// the countdown, as a pending level-up does at scene start.
class HomePanel : public engine::Script {
public:
    engine::Ref<engine::Entity> title;
    engine::Ref<engine::Entity> button;
    // The countdown number; carries a text label.
    engine::Ref<engine::Entity> targetTransform;

private:
    int startInt = 3;

public:
    void OnStart() override;

    // Starts the match: the panel fades out and goes after 1 s, the state becomes Play at
    // once, the HUD comes in after 1 s. Also for a UI control.
    void Play();

    engine::Routine Countdown();
    engine::Routine ScaleNumber();

    void Fields(engine::FieldVisitor& v) override {
        v("title", title);
        v("button", button);
        v("targetTransform", targetTransform);
    }
};

}  // namespace game
