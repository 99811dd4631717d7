/*
 * Registers the light with the world's RenderSystem for as long as it is attached, and exposes its
 * colour, intensity and shadow strength to field visitors.
 */
#include "platform/render/Light.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace engine {

void Light::Fields(FieldVisitor& v) {
    v("color", color);
    v("intensity", intensity);
    v("shadowStrength", shadowStrength);
}

void Light::OnAttach() { world().System<RenderSystem>().Register(*this); }
void Light::OnDetach() { world().System<RenderSystem>().Unregister(*this); }

}  // namespace engine
