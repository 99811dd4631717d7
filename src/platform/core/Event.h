#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A multicast event that handlers subscribe to. Handlers run synchronously in subscription
// order. Subscribing and unsubscribing swap in a new handler list instead of changing it in
// place, so both are safe while the event is being raised (a handler added during a raise
// is first called by the next one); raising allocates nothing. Main thread only.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using SubscriptionId = uint64_t;

    Event() : handlers_(std::make_shared<const HandlerList>()) {}

    // Returns the id to unsubscribe with; never 0.
    SubscriptionId Subscribe(Handler handler) {
        auto next = std::make_shared<HandlerList>(*handlers_);
        const SubscriptionId id = nextId_++;
        next->push_back({id, std::move(handler)});
        handlers_ = std::move(next);
        return id;
    }

    // Unknown or already removed ids are ignored.
    void Unsubscribe(SubscriptionId id) {
        auto found = std::find_if(handlers_->begin(), handlers_->end(), [id](const Entry& e) { return e.id == id; });
        if (found == handlers_->end()) return;
        auto next = std::make_shared<HandlerList>(*handlers_);
        next->erase(next->begin() + (found - handlers_->begin()));
        handlers_ = std::move(next);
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

    std::shared_ptr<const HandlerList> handlers_;
    SubscriptionId nextId_ = 1;
};

}  // namespace engine
