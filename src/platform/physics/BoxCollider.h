#pragma once
#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

namespace engine {

// A box collider: `center` and `size` in the entity's local space, scaled by its transform.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& other) = default;

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    const Vector3& size() const { return size_; }
    // Negative sizes count as their absolute value.
    void SetSize(const Vector3& size);

    void Fields(FieldVisitor& v) override;

protected:
    void LocalBox(Vector3& center, Vector3& size) const override;

private:
    Vector3 center_{0};
    Vector3 size_{1};
};

}  // namespace engine
