/*
 * Runs a state machine over named clips and writes the sampled pose to the entity. Parameters are
 * plain ints tagged as bool or not; states are referred to by their index in states_, with -1 for
 * none. Each Update enters the default state if needed, takes at most one transition, advances
 * time and applies the pose, so current_ is valid whenever ApplyPose runs. Attaching registers
 * with the AnimationSystem, which drives the updates. States must be added before the transitions
 * that name them.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace engine {
namespace {
// currentState returns a reference, so the no-state case needs a string that outlives the call.
const std::string kNoState;
}

// Playback fields keep their defaults, so a copy starts at the default state with no offset
// applied.
Animator::Animator(const Animator& other)
    : Component(other),
      speed(other.speed),
      parameters_(other.parameters_),
      states_(other.states_),
      transitions_(other.transitions_) {}

void Animator::ResetFrom(const Animator& other) {
    Component::operator=(other);
    speed = other.speed;
    parameters_ = other.parameters_;
    states_ = other.states_;
    transitions_ = other.transitions_;
    current_ = -1;
    time_ = 0;
    // The offset is forgotten, not subtracted, so the next pose treats the transform's position as
    // unshifted.
    appliedOffset_ = Vector3(0);
    reportedUnknown_ = false;
}

void Animator::AddInt(std::string name, int initial) { parameters_.push_back({std::move(name), initial, false}); }
void Animator::AddBool(std::string name, bool initial) { parameters_.push_back({std::move(name), initial ? 1 : 0, true}); }

void Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip) {
    states_.push_back({std::move(name), std::move(clip)});
}

void Animator::AddTransition(std::string_view fromState, std::string_view toState,
                             std::vector<AnimatorCondition> conditions, bool hasExitTime, float exitTime) {
    const int from = fromState.empty() ? -1 : FindState(fromState);
    const int to = FindState(toState);
    // FindState also gives -1 for an unknown name, which would pass for "any state" if it were
    // stored, so a non-empty name must have been found.
    if (to < 0 || (!fromState.empty() && from < 0)) {
        Log::Error("Animator: transition between unknown states " + std::string(fromState) + " -> " +
                   std::string(toState));
        return;
    }
    transitions_.push_back({from, to, std::move(conditions), hasExitTime, exitTime});
}

int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The type is part of the match, so asking for an int by a bool's name counts as missing. One flag
// serves all names: after the first miss, later ones are silent.
const Animator::Parameter* Animator::FindParameter(std::string_view name, bool isBool) const {
    for (const Parameter& p : parameters_) {
        if (p.name == name && p.isBool == isBool) return &p;
    }
    if (!reportedUnknown_) {
        Log::Warning("Animator: parameter '" + std::string(name) + "' does not exist on " + entity().name());
        reportedUnknown_ = true;
    }
    return nullptr;
}

Animator::Parameter* Animator::FindParameter(std::string_view name, bool isBool) {
    return const_cast<Parameter*>(static_cast<const Animator*>(this)->FindParameter(name, isBool));
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = FindParameter(name, false)) p->value = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = FindParameter(name, true)) p->value = value ? 1 : 0;
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = FindParameter(name, false);
    return p ? p->value : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = FindParameter(name, true);
    return p && p->value != 0;
}

void Animator::Play(std::string_view state) {
    const int index = FindState(state);
    if (index < 0) {
        Log::Warning("Animator: no state '" + std::string(state) + "' on " + entity().name());
        return;
    }
    Enter(index);
}

const std::string& Animator::currentState() const {
    return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : kNoState;
}

// Not wrapped: 3 seconds into a 2-second clip gives 1.5. Without a clip, or with a zero length, it
// stays 0.
float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    const AnimationClip* clip = states_[static_cast<size_t>(current_)].clip.get();
    return clip && clip->length > 0 ? time_ / clip->length : 0;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    using Mode = AnimatorCondition::Mode;
    const bool isBool = c.mode == Mode::If || c.mode == Mode::IfNot;
    const Parameter* p = FindParameter(c.parameter, isBool);
    if (!p) return false;
    switch (c.mode) {
        case Mode::If: return p->value != 0;
        case Mode::IfNot: return p->value == 0;
        case Mode::Equals: return p->value == c.threshold;
        case Mode::NotEqual: return p->value != c.threshold;
        case Mode::Greater: return p->value > c.threshold;
        case Mode::Less: return p->value < c.threshold;
    }
    return false;
}

void Animator::Enter(int state) {
    current_ = state;
    time_ = 0;
}

void Animator::Update(float dt) {
    if (states_.empty()) return;
    if (current_ < 0) Enter(0);
    for (const AnimatorTransition& t : transitions_) {
        // The first test keeps an any-state transition from restarting its own target every frame
        // while its conditions hold.
        if (t.to == current_ || (t.from >= 0 && t.from != current_)) continue;
        if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
        // An empty condition list passes, so a transition with just an exit time fires on its own.
        // List order is priority, since the first match ends the search.
        if (std::all_of(t.conditions.begin(), t.conditions.end(), [this](const auto& c) { return Holds(c); })) {
            Enter(t.to);
            break;
        }
    }
    time_ += dt * speed;
    ApplyPose();
}

void Animator::ApplyPose() {
    const AnimationClip* clip = states_[static_cast<size_t>(current_)].clip.get();
    Transform& t = transform();
    const float at = clip ? clip->ClipTime(time_) : 0;
    const Vector3 offset = clip && clip->Animates(AnimatedProperty::PositionOffset)
                               ? clip->Sample(AnimatedProperty::PositionOffset, at) : Vector3(0);
    // Moves by the change in offset so that movement from elsewhere survives: at position 5 with 1
    // applied, a new offset of 3 gives 5 - 1 + 3 = 7. A state that does not animate the offset
    // counts as 0, which takes the old shift back.
    if (offset != appliedOffset_) {
        t.SetLocalPosition(t.localPosition() - appliedOffset_ + offset);
        appliedOffset_ = offset;
    }
    if (!clip) return;
    if (clip->Animates(AnimatedProperty::Scale)) t.SetLocalScale(clip->Sample(AnimatedProperty::Scale, at));
    if (clip->Animates(AnimatedProperty::RotationZ)) {
        t.SetLocalRotation(math::Euler(0, 0, clip->Sample(AnimatedProperty::RotationZ, at).x));
    }
    if (clip->Animates(AnimatedProperty::Alpha)) {
        const float alpha = std::clamp(clip->Sample(AnimatedProperty::Alpha, at).x, 0.0f, 1.0f);
        if (CanvasGroup* group = entity().Get<CanvasGroup>()) {
            group->alpha = alpha;
        } else if (Graphic* graphic = entity().Get<Graphic>()) {
            graphic->color.a = alpha;
        }
    }
}

void Animator::OnAttach() { world().System<AnimationSystem>().Register(this); }

void Animator::OnDetach() {
    if (auto* system = world().FindSystem<AnimationSystem>()) system->Unregister(this);
}

void Animator::OnActiveChanged(bool active) {
    // appliedOffset_ is kept, so the next pose still removes the old shift.
    if (active && !states_.empty()) Enter(0);
}

}  // namespace engine
