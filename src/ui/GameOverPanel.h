#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

namespace game {

// The panel a lost match opens: the title on the next frame, the coin line ("+10", paid by
// the match timer) after 0.5 s and the replay button after 1 s; every activation reports Fail
// with "Level". Replay goes to the garage.
class GameOverPanel : public engine::Script {
public:
    engine::Ref<engine::Entity> tryAgainText;
    engine::Ref<engine::Entity> replayButton;
    engine::Ref<engine::Entity> collect;

    void OnActivate() override;

    // Loads "Upgrade" as a single scene.
    void Replay();
    engine::Routine WaitAndEnable(float time, engine::Ref<engine::Entity> target);

    void Fields(engine::FieldVisitor& v) override {
        v("tryAgainText", tryAgainText);
        v("replayButton", replayButton);
        v("collect", collect);
    }
};

}  // namespace game
