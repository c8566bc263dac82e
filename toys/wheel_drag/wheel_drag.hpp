// Wheel drag: the steering-wheel reading shared by the toys whose parts are
// turned by circling a finger around them. The finger's angle is the
// unsigned angle (0 to 180 degrees) between the screen's up direction and
// the way from the wheel's centre to the finger; it grows clockwise on the
// right half and anticlockwise on the left half, so a step adds its change
// on the right and subtracts it on the left, and the sum grows with
// clockwise circling on both halves. Within 20 pixels of the centre the
// angle is too unsteady to read and a step turns nothing.
#pragma once

#include "platform/math/math_types.hpp"

namespace wheel_drag {

/// Squared distance (pixels) from the centre below which a step turns nothing.
inline constexpr float kDeadZoneSquared = 400.0f;

/// Unsigned angle in degrees (0..180) between screen up (0, 1) and `pointer - center`; 0 at the centre.
float FingerAngle(engine::Vec2 center, engine::Vec2 pointer);

/// One drag step from the previous finger angle.
struct WheelStep {
  float angle = 0;         // the finger angle now (the next step's previous angle)
  float turn = 0;          // degrees to add to the wheel angle (clockwise positive)
  bool outside = false;    // the finger is at least 20 pixels from the centre
  bool left_half = false;  // outside and not right of the centre
};

/// Reads the finger at `pointer` against `center` after a previous angle of `prev_angle`.
WheelStep Step(engine::Vec2 center, engine::Vec2 pointer, float prev_angle);

}  // namespace wheel_drag
