#pragma once
#include <array>

#include "platform/core/Object.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/PointerSample.h"

namespace engine {

class Entity;
class PointerHandler;

// Turns each frame's pointer state and the element under it into PointerHandler calls (see
// PointerHandler for the rules). Keeps only handles across frames, so destroyed elements are
// skipped; handlers may activate, deactivate or destroy anything while being called.
class PointerRouter {
public:
    // Deepest hierarchy followed from an element up to its ancestors' handlers.
    static constexpr int kMaxChain = 32;

    // `hit` is the topmost element catching the pointer this frame (or nullptr);
    // `dragThreshold` is in pixels.
    void Process(const PointerSample& sample, Entity* hit, float dragThreshold);

    const PointerEvent& event() const { return event_; }
    PointerEvent& event() { return event_; }
    // The element that received the press, while the pointer is held (nullptr otherwise).
    Entity* pressed() const;

private:
    enum class Hook { Down, Up, Exit, Drag, Click };
    using Chain = std::array<Handle, kMaxChain>;

    // Calls the hook on every running handler of `entity`; true if any of them implements it.
    bool Deliver(Entity& entity, Hook hook);
    // Delivers to the first entity from `start` upwards that handles the hook; returns it.
    Entity* Bubble(Entity* start, Hook hook, Entity* mustContain = nullptr);
    void UpdateHover(Entity* hit);
    void Release(Entity* hit);

    PointerEvent event_;
    Chain hovered_{};
    int hoveredCount_ = 0;
    Handle pressHit_{};
    Handle pressTarget_{};
    Handle dragTarget_{};
    bool pressing_ = false;
};

}  // namespace engine
