#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "movement/SwipeData.h"

namespace game {

// The swipe detector's event. Handlers are called synchronously in subscription order.
// Subscribing and unsubscribing swap in a new handler list, so both are safe while the event
// is being raised (a handler added during a raise is first called by the next one); raising
// allocates nothing. Main thread only.
class SwipeEvent {
public:
    using Handler = std::function<void(const SwipeData&)>;
    using SubscriptionId = uint64_t;

    SwipeEvent();

    // Never returns 0.
    SubscriptionId Subscribe(Handler handler);
    // Unknown or already removed ids are ignored.
    void Unsubscribe(SubscriptionId id);
    void Raise(const SwipeData& data) const;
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
