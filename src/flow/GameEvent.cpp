/*
 * Keeps handlers in a shared list that is never changed in place: Subscribe and Unsubscribe edit a
 * copy and swap it in. Handlers may therefore do either during Raise, which finishes the list it
 * began with.
 */
#include "flow/GameEvent.h"

#include <algorithm>

namespace game {

GameEvent::GameEvent() : handlers_(std::make_shared<const HandlerList>()) {}

GameEvent::SubscriptionId GameEvent::Subscribe(Handler handler) {
    auto next = std::make_shared<HandlerList>(*handlers_);
    SubscriptionId id = nextId_++;
    next->push_back({id, std::move(handler)});
    handlers_ = std::move(next);
    return id;
}

void GameEvent::Unsubscribe(SubscriptionId id) {
    auto found = std::find_if(handlers_->begin(), handlers_->end(), [id](const Entry& e) { return e.id == id; });
    if (found == handlers_->end()) return;
    auto next = std::make_shared<HandlerList>(*handlers_);
    // The position is carried over as an offset, because an iterator into the old list is not
    // valid for its copy.
    next->erase(next->begin() + (found - handlers_->begin()));
    handlers_ = std::move(next);
}

void GameEvent::Raise() const {
    // Holding the list keeps it alive even if a handler replaces handlers_.
    std::shared_ptr<const HandlerList> current = handlers_;
    for (const Entry& entry : *current) entry.handler();
}

}  // namespace game
