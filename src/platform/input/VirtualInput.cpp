/*
 * Forwards scripts' static calls to the VirtualInputService of World::Current(), looked up anew on
 * each call, so no service pointer is kept from one world to the next.
 */
#include "platform/input/VirtualInput.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace engine {
namespace {

VirtualInputService* CurrentService() {
    World* world = World::Current();
    return world ? &world->System<VirtualInputService>() : nullptr;
}

}  // namespace

void VirtualInput::RegisterAxis(std::string_view name) {
    if (VirtualInputService* s = CurrentService()) s->RegisterAxis(name);
}

void VirtualInput::UnregisterAxis(std::string_view name) {
    if (VirtualInputService* s = CurrentService()) s->UnregisterAxis(name);
}

void VirtualInput::SetAxis(std::string_view name, float value) {
    if (VirtualInputService* s = CurrentService()) s->SetAxis(name, value);
}

// HasAxis tells a published 0 from a missing axis: a registered control at rest reads 0 and does
// not fall back to the hardware axis.
float VirtualInput::GetAxis(std::string_view name) {
    VirtualInputService* s = CurrentService();
    if (!s) return 0;
    return s->HasAxis(name) ? s->GetAxis(name) : Input::GetAxis(name);
}

// Without a world the id is 0, which UnregisterUpdate ignores.
VirtualInput::UpdateId VirtualInput::RegisterUpdate(std::function<void()> update, const Object* owner) {
    VirtualInputService* s = CurrentService();
    return s ? s->RegisterUpdate(std::move(update), owner) : 0;
}

void VirtualInput::UnregisterUpdate(UpdateId id) {
    if (VirtualInputService* s = CurrentService()) s->UnregisterUpdate(id);
}

}  // namespace engine
