// ButtonState: one pose of a 3D switch's moving part, edited in the scene.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/scene/fields.hpp"

namespace Game_10 {

struct ButtonState {
  engine::Vec3 pos{0};  // local position of the moving part in this pose
  engine::Vec3 rot{0};  // local Euler angles of the moving part in this pose, degrees

  PL_RECORD_FIELDS(pos, rot)
};

}  // namespace Game_10
