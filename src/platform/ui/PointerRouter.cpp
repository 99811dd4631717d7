/*
 * Turns pointer samples into hook calls on entities. Process updates the hover chain first, then
 * handles press, drag and release in that order, so one sample that is both pressed and released
 * delivers Down and Up in a single call. Targets are remembered as handles and resolved again at
 * each use, with a null check, because entities can go away between samples. All handlers share
 * the one event_ object.
 */
#include "platform/ui/PointerRouter.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/ui/PointerHandler.h"

namespace engine {
namespace {

Entity* ResolveEntity(Handle h) { return dynamic_cast<Entity*>(Object::Resolve(h)); }
Handle HandleOf(const Entity* e) { return e ? e->handle() : Handle{}; }

bool IsWithin(const Entity* node, const Entity* root) {
    for (const Entity* e = node; e; e = e->parent()) {
        if (e == root) return true;
    }
    return false;
}

}  // namespace

// Also null once another entity has taken over the drag, although the press itself continues.
Entity* PointerRouter::pressed() const { return pressing_ ? ResolveEntity(pressTarget_) : nullptr; }

bool PointerRouter::Deliver(Entity& entity, Hook hook) {
    bool handled = false;
    // By index: a handler may add components to its entity while being called.
    for (size_t i = 0; i < entity.components().size(); ++i) {
        Component* component = entity.components()[i].get();
        auto* handler = dynamic_cast<PointerHandler*>(component);
        if (!handler || !component->isActiveAndEnabled()) continue;
        // Default hooks set this flag, so it is cleared for each handler; otherwise one that
        // ignores the event would mask a later one that handles it.
        event_.ignored_ = false;
        switch (hook) {
            case Hook::Down: handler->OnPointerDown(event_); break;
            case Hook::Up: handler->OnPointerUp(event_); break;
            case Hook::Exit: handler->OnPointerExit(event_); break;
            case Hook::Drag: handler->OnPointerDrag(event_); break;
            case Hook::Click: handler->OnPointerClick(event_); break;
        }
        handled = handled || !event_.ignored_;
    }
    return handled;
}

// Returns the entity that handled the hook, which the caller keeps as the press or drag target.
Entity* PointerRouter::Bubble(Entity* start, Hook hook, Entity* mustContain) {
    int depth = 0;
    for (Entity* e = start; e && depth < kMaxChain; e = e->parent(), ++depth) {
        if (mustContain && !IsWithin(mustContain, e)) return nullptr;
        if (Deliver(*e, hook)) return e;
    }
    return nullptr;
}

void PointerRouter::UpdateHover(Entity* hit) {
    Chain current{};
    int count = 0;
    for (Entity* e = hit; e && count < kMaxChain; e = e->parent()) current[count++] = e->handle();
    const auto currentEnd = current.begin() + count;
    // Deepest first, as the pointer leaves the inner elements before the outer ones.
    for (int i = 0; i < hoveredCount_; ++i) {
        // Entities in both chains get no Exit: moving from a child to its parent leaves only the
        // child.
        if (std::find(current.begin(), currentEnd, hovered_[i]) != currentEnd) continue;
        if (Entity* left = ResolveEntity(hovered_[i])) Deliver(*left, Hook::Exit);
    }
    hovered_ = current;
    hoveredCount_ = count;
}

void PointerRouter::Process(const PointerSample& sample, Entity* hit, float dragThreshold) {
    event_.delta = sample.position - event_.position;
    event_.position = sample.position;
    UpdateHover(hit);

    if (sample.pressed) {
        pressing_ = true;
        event_.pressPosition = sample.position;
        // A press starts with no travel, so a jump from the last known position does not count as
        // movement.
        event_.delta = Vector2(0);
        event_.isDragging = false;
        event_.eligibleForClick = true;
        // The topmost entity hit is kept apart from the one that handled Down, because drag and
        // click bubble from the former and may find other handlers.
        pressHit_ = HandleOf(hit);
        dragTarget_ = {};
        pressTarget_ = HandleOf(Bubble(hit, Hook::Down));
    }
    if (!pressing_) return;

    if (!event_.isDragging) {
        if (glm::length(sample.position - event_.pressPosition) >= dragThreshold) {
            event_.isDragging = true;
            // The drag bubbles only here, when the threshold is first reached; later movement goes
            // straight to the entity found. If none handles it, the click stays possible.
            Entity* drag = Bubble(ResolveEntity(pressHit_), Hook::Drag);
            dragTarget_ = HandleOf(drag);
            if (drag && drag->handle() != pressTarget_) {
                if (Entity* pressedEntity = ResolveEntity(pressTarget_)) Deliver(*pressedEntity, Hook::Up);
                // Cleared so that Release does not send a second Up.
                pressTarget_ = {};
                event_.eligibleForClick = false;
            }
        }
    } else if (event_.delta != Vector2(0)) {
        if (Entity* drag = ResolveEntity(dragTarget_)) Deliver(*drag, Hook::Drag);
    }

    if (sample.released) Release(hit);
}

void PointerRouter::Release(Entity* hit) {
    if (Entity* pressedEntity = ResolveEntity(pressTarget_)) Deliver(*pressedEntity, Hook::Up);
    if (event_.eligibleForClick && hit) Bubble(ResolveEntity(pressHit_), Hook::Click, hit);
    // Reset only after Up and Click, so those handlers can still see whether the pointer was
    // dragging.
    event_.isDragging = false;
    event_.eligibleForClick = false;
    pressing_ = false;
    pressHit_ = pressTarget_ = dragTarget_ = {};
}

}  // namespace engine
