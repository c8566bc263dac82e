// Wheel drag: finger angle and drag step.
#include "toys/wheel_drag/wheel_drag.hpp"

#include <algorithm>
#include <cmath>

namespace wheel_drag {

float FingerAngle(engine::Vec2 center, engine::Vec2 pointer) {
  const engine::Vec2 d = pointer - center;
  const float len = glm::length(d);
  if (len < 1e-6f) return 0.0f;
  // Rounding can push the ratio just past 1, where acos gives NaN.
  return std::acos(std::clamp(d.y / len, -1.0f, 1.0f)) * 180.0f / 3.14159265358979f;
}

WheelStep Step(engine::Vec2 center, engine::Vec2 pointer, float prev_angle) {
  WheelStep s;
  s.angle = FingerAngle(center, pointer);
  const engine::Vec2 d = pointer - center;
  // The angle is already set, so a caller that passes it on sees no jump when the finger leaves
  // the dead zone.
  if (glm::dot(d, d) < kDeadZoneSquared) return s;
  s.outside = true;
  const float diff = s.angle - prev_angle;
  if (pointer.x > center.x) {
    s.turn = diff;
  } else {
    // Moving clockwise here from 90 to 80 degrees gives a diff of -10, hence a turn of +10.
    s.turn = -diff;
    s.left_half = true;
  }
  return s;
}

}  // namespace wheel_drag
