#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A multicast event that handlers subscribe to. Handlers run synchronously in subscription
// order. While the event is being raised, subscribing and unsubscribing swap in a new handler
// list instead of changing the one being walked, so both are safe then (a handler added during
// a raise is first called by the next one). Otherwise the list changes in place: raising, and
// subscribing within the room made up front (a HUD showing up mid-match), allocate nothing.
// Main thread only.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using SubscriptionId = uint64_t;

    Event() : handlers_(std::make_shared<HandlerList>()) { handlers_->reserve(kRoom); }

    // Returns the id to unsubscribe with; never 0.
    SubscriptionId Subscribe(Handler handler) {
        const SubscriptionId id = nextId_++;
        Writable().push_back({id, std::move(handler)});
        return id;
    }

    // Unknown or already removed ids are ignored.
    void Unsubscribe(SubscriptionId id) {
        auto found = std::find_if(handlers_->begin(), handlers_->end(), [id](const Entry& e) { return e.id == id; });
        if (found == handlers_->end()) return;
        const auto at = found - handlers_->begin();
        HandlerList& list = Writable();
        list.erase(list.begin() + at);
    }

    void Raise(Args... args) const {
        // Holding the list keeps it alive if a handler unsubscribes while it runs.
        const std::shared_ptr<const HandlerList> current = handlers_;
        for (const Entry& entry : *current) {
            if (entry.handler) entry.handler(args...);
        }
    }

    size_t subscriberCount() const { return handlers_->size(); }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
    };
    using HandlerList = std::vector<Entry>;
    static constexpr size_t kRoom = 8;

    // The list to change: the current one, or a copy while a raise holds it.
    HandlerList& Writable() {
        if (handlers_.use_count() > 1) {
            auto copy = std::make_shared<HandlerList>();
            copy->reserve(std::max(kRoom, handlers_->size() + 1));
            copy->assign(handlers_->begin(), handlers_->end());
            handlers_ = std::move(copy);
        }
        return *handlers_;
    }

    std::shared_ptr<HandlerList> handlers_;
    SubscriptionId nextId_ = 1;
};

}  // namespace engine
