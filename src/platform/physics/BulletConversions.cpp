/*
 * Copies vectors, rotations and poses component by component between the two math libraries,
 * without changing axes or scale.
 */
#include "platform/physics/BulletConversions.h"

#include <LinearMath/btTransform.h>

namespace engine::bullet {

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }

btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// The engine's constructor takes w first, whereas Bullet's takes it last.
Quaternion FromBullet(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

}  // namespace engine::bullet
