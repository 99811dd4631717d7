#pragma once
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class ParentCalculater;

// The ending of the tutorial match ("TipScene"). Once either of its two cars has died it
// shows the level-up panel with a percentage counting up, switches on the blur, shows the
// item detail and then its continue button, and marks the tutorial done ("TipScene" = 1,
// "Level" = 1). The continue button opens the rank panel, whose button shows the loading
// panel (the next scene loads). A scene started with the tutorial done goes straight to
// loading.
class TipManager : public engine::Script {
public:
    // The tutorial's two cars; entries 0 and 1 are watched.
    std::vector<engine::Ref<ParentCalculater>> _parentCalc;
    engine::Ref<engine::Entity> levelUpPanel;
    engine::Ref<engine::Entity> itemDetail;
    engine::Ref<engine::Entity> loadingPanel;
    engine::Ref<engine::Entity> homePanel;
    engine::Ref<engine::Entity> hudPanel;
    engine::Ref<engine::Entity> detContButon;
    engine::Ref<engine::Entity> rankPanel;
    // Its animation controller is switched on.
    engine::Ref<engine::Entity> blur;
    // May be absent: only the read-out is skipped.
    engine::Ref<engine::Text> percentageText;
    float startValue = 0;
    float endValue = 100;
    float duration = 1;

private:
    // Each one-time step of the ending has run once it is false.
    bool tip = true;
    bool tip2 = true;
    bool tip3 = true;

public:
    void OnCreate() override;
    // A new TipAllFunction starts in every frame in which a car is dead; the flags keep each
    // step to a single run over all of them.
    void OnFrame() override;

    void DetailContButton();
    void RankButton();
    // Shows the percentage rounded to a whole number ("57%").
    void UpdatePercentageText(float percentage);

    engine::Routine TipAllFunction();
    engine::Routine MoveNumber();

    void Fields(engine::FieldVisitor& v) override {
        v("_parentCalc", _parentCalc);
        v("levelUpPanel", levelUpPanel);
        v("itemDetail", itemDetail);
        v("loadingPanel", loadingPanel);
        v("homePanel", homePanel);
        v("hudPanel", hudPanel);
        v("detContButon", detContButon);
        v("rankPanel", rankPanel);
        v("blur", blur);
        v("percentageText", percentageText);
        v("startValue", startValue);
        v("endValue", endValue);
        v("duration", duration);
        v("tip", tip);
        v("tip2", tip2);
        v("tip3", tip3);
    }

private:
    bool CarDied(size_t entry) const;
    void ShowLevelUp();
};

}  // namespace game
