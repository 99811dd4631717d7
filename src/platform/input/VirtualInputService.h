#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/WorldSystem.h"

namespace engine {

class World;

// Named virtual axes that on-screen controls publish, and the controls' per-frame updates.
// The updates run once per frame at frame step 4, after the input events have been read
// and the UI has routed them (World::kSystemOrder puts this system after both), so a
// control's update sees this frame's pointer events. Axes are cleared when the scene unloads; they
// belong to the scene's controls. Main thread only.
class VirtualInputService : public WorldSystem {
public:
    using UpdateId = uint32_t;

    explicit VirtualInputService(World&) { pending_.reserve(16); }

    SystemRole role() const override { return SystemRole::VirtualInput; }
    void ReadInput(float dt) override;
    void SceneUnloading(Scene&) override { axes_.clear(); }

    // Registering a name that exists keeps the one axis and its value.
    void RegisterAxis(std::string_view name);
    void UnregisterAxis(std::string_view name);
    bool HasAxis(std::string_view name) const { return Find(name) != nullptr; }
    // Registers the axis on first use. Non-finite values publish 0.
    void SetAxis(std::string_view name, float value);
    // The published value, or 0 for an axis nobody registered.
    float GetAxis(std::string_view name) const;

    // `update` runs once per frame until unregistered. With an owner it also stops, and is
    // dropped, once the owner is destroyed. Registering during the updates takes effect next
    // frame; unregistering during them takes effect at once. Ids are never 0.
    UpdateId RegisterUpdate(std::function<void()> update, const Object* owner = nullptr);
    void UnregisterUpdate(UpdateId id);
    size_t updateCount() const { return updates_.size() + pending_.size(); }

private:
    struct Axis {
        std::string name;
        float value = 0;
    };
    struct Update {
        UpdateId id = 0;
        std::function<void()> run;
        Handle owner;
        bool owned = false;
        bool removed = false;
    };

    const Axis* Find(std::string_view name) const;
    Axis* Find(std::string_view name);

    std::vector<Axis> axes_;
    std::vector<Update> updates_;
    std::vector<Update> pending_;
    UpdateId nextId_ = 1;
    bool running_ = false;
};

}  // namespace engine
