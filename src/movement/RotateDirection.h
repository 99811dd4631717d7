/*
 * Gives three rotation choices fixed values, from z to x.
 */
#pragma once

namespace game {

enum class RotateDirection { RotateZ = 0, RotateY = 1, RotateX = 2 };

}  // namespace game
