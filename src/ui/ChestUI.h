#pragma once
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

namespace engine {
class Animator;
class Button;
}

namespace game {

class ChestPanel;

// One chest of the chest room. SetPrize puts a hidden copy of the prize of its kind under
// `container`; Chose (its button, through the room) shows it 1 s later in place of the closed
// chest's picture and counts its coins into the level coins 1.9 s after that. The chest's
// animation controller follows the int parameter "state" (AnimationState).
class ChestUI : public engine::Script {
public:
    enum class PrizeType { Normal = 0, Best = 1 };
    enum class AnimationState { Stop = 0, Idle = 1, Open = 2 };
    struct PrizePiece {
        PrizeType type = PrizeType::Normal;
        engine::Ref<engine::Entity> prize;
    };

    static constexpr float kShowDelay = 1.0f;
    static constexpr float kCountDelay = 1.9f;

    std::vector<PrizePiece> prizes;
    engine::Ref<engine::Animator> animator;
    // The prize goes under it.
    engine::Ref<engine::Entity> container;
    // The closed chest's picture.
    engine::Ref<engine::Entity> chest;

    // `_index` 1 is the best prize, anything else a normal one.
    void SetPrize(int _index, ChestPanel* _parent);
    void RunAnimation(AnimationState state);
    void Chose();
    bool IsOpenned() const { return isOpenned; }
    // Open, with a prize whose coins are not counted yet.
    bool PrizePending() const { return isOpenned && prize.get() && !counted; }
    engine::Entity* shownPrize() const { return prize.get(); }
    // The button that taps this chest (on its entity or children).
    engine::Button* button() const;

    engine::Routine ShowPrize();
    engine::Routine StopAnimation();
    engine::Routine UpdateCoinText();

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::Entity> prize;
    engine::Ref<ChestPanel> parent;
    bool isOpenned = false;
    bool counted = false;
};

}  // namespace game
