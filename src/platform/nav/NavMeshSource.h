#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/nav/NavBox.h"

namespace engine {

// A box of navigation geometry: ground (floor, ramps) or an obstacle (walls, blocks). The box
// is given in the entity's local space and follows its world transform, rotation and scale
// included. The mesh is built from the sources active when it is built (see NavMeshSystem);
// adding, removing, enabling or disabling a source rebuilds it, but moving one or changing its
// fields afterwards does not: call NavMeshSystem::Build() for that.
class NavMeshSource : public Component {
public:
    NavMeshSource() = default;
    NavMeshSource(const NavMeshSource& other);

    Vector3 center{0};
    Vector3 size{1};
    NavArea area = NavArea::Walkable;

    // The box in world space.
    NavBox WorldBox() const;

    void Fields(FieldVisitor& v) override;

protected:
    void OnAttach() override;
    void OnDetach() override;
    void OnActiveChanged(bool active) override;
};

}  // namespace engine
