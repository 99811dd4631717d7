#pragma once
// Conversions between the engine's math types and Bullet's, for the physics module's .cpp
// files (which include Bullet themselves); the Bullet types are only declared here.
#include "platform/core/Math.h"

class btVector3;
class btQuaternion;
class btTransform;

namespace engine::bullet {

btVector3 ToBullet(const Vector3& v);
btQuaternion ToBullet(const Quaternion& q);
btTransform ToBullet(const Vector3& position, const Quaternion& rotation);
Vector3 FromBullet(const btVector3& v);
Quaternion FromBullet(const btQuaternion& q);

}  // namespace engine::bullet
