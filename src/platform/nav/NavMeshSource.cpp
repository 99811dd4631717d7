/*
 * Turns a component's local box into the eight world corners the mesh builder reads, and tells the
 * navigation system when the source comes, goes or is switched.
 */
#include "platform/nav/NavMeshSource.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshSystem.h"

namespace engine {

// Registration is not copied; the copy registers itself in its own OnAttach.
NavMeshSource::NavMeshSource(const NavMeshSource& other)
    : Component(other), center(other.center), size(other.size), area(other.area) {}

NavBox NavMeshSource::WorldBox() const {
    NavBox box;
    box.area = area;
    const Vector3 half = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // For example, i = 5 has bits 0 and 2 set, giving the signs (+1, -1, +1).
        const Vector3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        box.corners[static_cast<size_t>(i)] = transform().TransformPoint(center + sign * half);
    }
    return box;
}

void NavMeshSource::Fields(FieldVisitor& v) {
    v("center", center);
    v("size", size);
    v("area", area);
}

void NavMeshSource::OnAttach() { world().System<NavMeshSystem>().AddSource(this); }

void NavMeshSource::OnDetach() {
    if (auto* system = world().FindSystem<NavMeshSystem>()) system->RemoveSource(this);
}

// The new state is not passed on, because Build asks each source whether it is active.
void NavMeshSource::OnActiveChanged(bool) {
    if (auto* system = world().FindSystem<NavMeshSystem>()) system->SourcesChanged();
}

}  // namespace engine
