#pragma once
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace game {
class TipManager;
}  // namespace game

namespace game::tutorial {

// The tutorial's ending screens on a canvas of their own, all hidden until the TipManager
// shows them: the level-up panel with its percentage, the blur overlay (its fade-in
// animator off, so it shows nothing until switched on), the item detail with its continue
// button, and the rank panel whose button moves on. The buttons are dressed by the skins.
class TutorialEnding {
public:
    static constexpr float kBlurFadeSeconds = 0.5f;

    // Sets the TipManager's panels, blur, button and percentage label.
    static void Build(engine::Scene& scene, TipManager& tips);

private:
    static engine::Entity* BuildLevelUp(engine::Scene& scene, engine::Entity& canvas, TipManager& tips);
    static engine::Entity* BuildBlur(engine::Scene& scene, engine::Entity& canvas);
    static engine::Entity* BuildItemDetail(engine::Scene& scene, engine::Entity& canvas, TipManager& tips);
    static engine::Entity* BuildRankPanel(engine::Scene& scene, engine::Entity& canvas, TipManager& tips);
    // A results button with the skin's Play picture beside its skin-coloured label.
    static engine::Entity* SkinnedButton(engine::Scene& scene, engine::Entity& parent, std::string name,
                                         std::string label, engine::Vector2 anchor, void (TipManager::*press)(),
                                         TipManager& tips);
};

}  // namespace game::tutorial
