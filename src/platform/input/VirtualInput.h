#pragma once
#include <functional>
#include <string_view>

#include "platform/input/VirtualInputService.h"

namespace engine {

class Object;

// Scripts' access to the current world's virtual input service. Without a current world,
// writes do nothing and reads are 0.
class VirtualInput {
public:
    using UpdateId = VirtualInputService::UpdateId;

    static void RegisterAxis(std::string_view name);
    static void UnregisterAxis(std::string_view name);
    static void SetAxis(std::string_view name, float value);
    // The published value; for a name no control publishes, the hardware axis of that name
    // (so the keyboard steers where no on-screen control does).
    static float GetAxis(std::string_view name);

    static UpdateId RegisterUpdate(std::function<void()> update, const Object* owner = nullptr);
    static void UnregisterUpdate(UpdateId id);
};

}  // namespace engine
