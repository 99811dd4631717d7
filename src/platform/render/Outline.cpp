/*
 * Registers the outline with the render system while it is attached, and exposes its colour and
 * width as named fields.
 */
#include "platform/render/Outline.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace engine {

void Outline::Fields(FieldVisitor& v) {
    v("outlineColor", color_);
    v("outlineWidth", width_);
}

void Outline::OnAttach() { world().System<RenderSystem>().Register(*this); }
void Outline::OnDetach() { world().System<RenderSystem>().Unregister(*this); }

}  // namespace engine
