/*
 * Keeps handlers in a list that is replaced, never edited, on each change, so Raise can walk its
 * own snapshot. A handler added during a Raise first runs on the next one; one removed meanwhile
 * still gets the current swipe.
 */
#include "movement/SwipeEvent.h"

#include <algorithm>

namespace game {

SwipeEvent::SwipeEvent() : handlers_(std::make_shared<const HandlerList>()) {}

SwipeEvent::SubscriptionId SwipeEvent::Subscribe(Handler handler) {
    auto next = std::make_shared<HandlerList>(*handlers_);
    const SubscriptionId id = nextId_++;
    next->push_back({id, std::move(handler)});
    handlers_ = std::move(next);
    return id;
}

void SwipeEvent::Unsubscribe(SubscriptionId id) {
    auto found = std::find_if(handlers_->begin(), handlers_->end(), [id](const Entry& e) { return e.id == id; });
    if (found == handlers_->end()) return;
    auto next = std::make_shared<HandlerList>(*handlers_);
    // found points into the old list, so its offset is applied to the copy.
    next->erase(next->begin() + (found - handlers_->begin()));
    handlers_ = std::move(next);
}

void SwipeEvent::Raise(const SwipeData& data) const {
    // Holding the list keeps it alive if a handler unsubscribes while it runs.
    const std::shared_ptr<const HandlerList> current = handlers_;
    for (const Entry& entry : *current) {
        if (entry.handler) entry.handler(data);
    }
}

}  // namespace game
