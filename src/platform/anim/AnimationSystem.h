#pragma once
#include <vector>

#include "platform/core/WorldSystem.h"

namespace engine {

class Animator;
class World;

// Advances the world's animators once a frame, after the scripts' OnFrame (frame step 5), so
// a parameter set or a state played in OnFrame shows in the same frame.
class AnimationSystem : public WorldSystem {
public:
    explicit AnimationSystem(World& world);

    SystemRole role() const override { return SystemRole::Animation; }

    void UpdateComponents(float dt) override;
    void Register(Animator* animator);
    void Unregister(Animator* animator);

private:
    std::vector<Animator*> animators_;
};

}  // namespace engine
