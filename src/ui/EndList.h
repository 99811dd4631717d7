#pragma once
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

namespace game {

// The results leaderboard. Before its first frame (the first time it is shown) it has the
// game manager fill the end table and start the reward count-up, then shows the rows 0.6 s
// later and the continue button 0.2 s after them.
class EndList : public engine::Script {
public:
    std::vector<engine::Ref<engine::Entity>> scoreTexts;
    engine::Ref<engine::Entity> _contButton;

    void OnStart() override;

    engine::Routine DelayTextsEnable();
    // Loads the garage "Upgrade" as a single scene.
    void ChangeScene();

    void Fields(engine::FieldVisitor& v) override {
        v("scoreTexts", scoreTexts);
        v("_contButton", _contButton);
    }
};

}  // namespace game
