#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorTransition.h"
#include "platform/core/Component.h"

namespace engine {

// A small animation state machine on an entity. Scenes declare its int and bool parameters,
// its named states (each with a clip; the first state added is the default) and the
// transitions between them; the game sets parameters and plays states by name. Updated once a
// frame after the scripts (UpdateComponents), by frame time times `speed`; a disabled
// animator holds its pose. Re-activation restarts the default state.
class Animator final : public Component {
public:
    float speed = 1;

    Animator() = default;
    Animator(const Animator& other);
    // As the copy constructor, for a copy kept for reuse: the lists keep their storage.
    void ResetFrom(const Animator& other);

    void AddInt(std::string name, int initial = 0);
    void AddBool(std::string name, bool initial = false);
    // A state with a clip (nullptr: a state that drives nothing). Clips are shared, not copied.
    void AddState(std::string name, std::shared_ptr<const AnimationClip> clip);
    // fromState "" means from any state.
    void AddTransition(std::string_view fromState, std::string_view toState, std::vector<AnimatorCondition> conditions,
                       bool hasExitTime = false, float exitTime = 1);

    // Unknown parameters are reported once per animator and otherwise ignored.
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    // Starts the named state from its beginning (an unknown name is logged and ignored).
    void Play(std::string_view state);
    bool HasState(std::string_view state) const { return FindState(state) >= 0; }
    // "" before the first update of an animator without states.
    const std::string& currentState() const;
    // Seconds the current state has played, and that as a fraction of its clip's length.
    float stateTime() const { return time_; }
    float normalizedTime() const;

    // Advances by `dt` seconds of frame time (the animation system calls it).
    void Update(float dt);

protected:
    void OnAttach() override;
    void OnDetach() override;
    void OnActiveChanged(bool active) override;

private:
    struct Parameter {
        std::string name;
        int value = 0;
        bool isBool = false;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
    };

    int FindState(std::string_view name) const;
    Parameter* FindParameter(std::string_view name, bool isBool);
    const Parameter* FindParameter(std::string_view name, bool isBool) const;
    bool Holds(const AnimatorCondition& condition) const;
    void Enter(int state);
    void ApplyPose();

    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<AnimatorTransition> transitions_;
    int current_ = -1;
    float time_ = 0;
    Vector3 appliedOffset_{0};
    mutable bool reportedUnknown_ = false;
};

}  // namespace engine
