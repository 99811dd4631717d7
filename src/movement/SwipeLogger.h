#pragma once
#include "movement/SwipeEvent.h"
#include "platform/core/Script.h"

namespace game {

// Writes every swipe's direction to the log. Subscribes once, on creation, and unsubscribes
// when deactivated (a reactivated logger stays silent).
class SwipeLogger : public engine::Script {
public:
    void OnCreate() override;
    void OnDeactivate() override;

private:
    SwipeEvent::SubscriptionId subscription_ = 0;
};

}  // namespace game
