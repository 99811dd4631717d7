/*
 * Stores named axis values and runs the registered update callbacks from ReadInput. Callbacks may
 * register or unregister others, or themselves, while the list is being walked: running_ sends new
 * ones to pending_ and turns removals into marks, and ReadInput applies both after the loop. Axes
 * are not part of this and change at once.
 */
#include "platform/input/VirtualInputService.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace engine {

void VirtualInputService::ReadInput(float) {
    // Entries are only marked while the updates run: erasing or appending would move the
    // std::function that is being called.
    running_ = true;
    for (Update& update : updates_) {
        if (update.removed) continue;
        // `owned` tells an update that never had an owner, which keeps running, from one whose
        // owner no longer resolves.
        if (update.owned && !Object::Resolve(update.owner)) {
            update.removed = true;
            continue;
        }
        update.run();
    }
    running_ = false;
    std::erase_if(updates_, [](const Update& u) { return u.removed; });
    std::move(pending_.begin(), pending_.end(), std::back_inserter(updates_));
    pending_.clear();
}

void VirtualInputService::RegisterAxis(std::string_view name) {
    if (!Find(name)) axes_.push_back({std::string(name), 0});
}

void VirtualInputService::UnregisterAxis(std::string_view name) {
    std::erase_if(axes_, [name](const Axis& a) { return a.name == name; });
}

void VirtualInputService::SetAxis(std::string_view name, float value) {
    Axis* axis = Find(name);
    if (!axis) {
        RegisterAxis(name);
        // Find returned null, so RegisterAxis has just appended this axis at the back.
        axis = &axes_.back();
    }
    axis->value = std::isfinite(value) ? value : 0.0f;
}

float VirtualInputService::GetAxis(std::string_view name) const {
    const Axis* axis = Find(name);
    return axis ? axis->value : 0.0f;
}

VirtualInputService::UpdateId VirtualInputService::RegisterUpdate(std::function<void()> update, const Object* owner) {
    if (!update) return 0;
    const UpdateId id = nextId_++;
    // Skips 0 when the counter wraps, since 0 means no update.
    if (nextId_ == 0) nextId_ = 1;
    (running_ ? pending_ : updates_).push_back({id, std::move(update), owner ? owner->handle() : Handle{}, owner != nullptr, false});
    return id;
}

void VirtualInputService::UnregisterUpdate(UpdateId id) {
    if (id == 0) return;
    // Pending updates are not being walked, so they can be erased even while running_ is set.
    std::erase_if(pending_, [id](const Update& u) { return u.id == id; });
    for (Update& update : updates_) {
        if (update.id == id) update.removed = true;
    }
    if (!running_) std::erase_if(updates_, [](const Update& u) { return u.removed; });
}

const VirtualInputService::Axis* VirtualInputService::Find(std::string_view name) const {
    for (const Axis& a : axes_) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

VirtualInputService::Axis* VirtualInputService::Find(std::string_view name) {
    return const_cast<Axis*>(std::as_const(*this).Find(name));
}

}  // namespace engine
