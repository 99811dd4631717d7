#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace game {

// An event without arguments that handlers subscribe to, e.g. a display refreshing itself.
// Subscribing and unsubscribing replace the handler list rather than change it in place, so
// both are safe while the event is being raised; a handler added during a raise is first
// called by the next raise. Raising allocates nothing. Main thread only.
class GameEvent {
public:
    using Handler = std::function<void()>;
    using SubscriptionId = uint64_t;

    GameEvent();

    // Returns the id to unsubscribe with; never 0.
    SubscriptionId Subscribe(Handler handler);
    // Unknown or already removed ids are ignored.
    void Unsubscribe(SubscriptionId id);
    // Runs every subscribed handler, in subscription order.
    void Raise() const;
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

}  // namespace game
