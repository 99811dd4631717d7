/*
 * Logs swipe directions through a handler subscribed at creation and removed by its stored id.
 */
#include "movement/SwipeLogger.h"

#include <string>

#include "movement/SwipeDetector.h"
#include "platform/core/Log.h"

namespace game {

void SwipeLogger::OnCreate() {
    // The handler captures nothing, so it doesn't depend on the logger's lifetime.
    subscription_ = SwipeDetector::OnSwipe->Subscribe([](const SwipeData& data) {
        engine::Log::Info(std::string("Swipe in Direction: ").append(SwipeDirectionName(data.Direction)));
    });
}

void SwipeLogger::OnDeactivate() {
    SwipeDetector::OnSwipe->Unsubscribe(subscription_);
    subscription_ = 0;
}

}  // namespace game
