/*
 * Passes a locally stored box to the base Collider; the setters call ShapeChanged, so cached boxes
 * and poses are recomputed on next use.
 */
#include "platform/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = glm::abs(size);
    ShapeChanged();
}

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("center", center_);
    v("size", size_);
}

void BoxCollider::LocalBox(Vector3& center, Vector3& size) const {
    center = center_;
    size = size_;
}

}  // namespace engine
