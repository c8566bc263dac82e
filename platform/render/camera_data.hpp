// One camera of a render frame as plain data: its world pose, projection,
// viewport and clear. The camera looks along its own +z with +y up (left-handed).
#pragma once

#include "platform/math/math_types.hpp"

#include <cstdint>

namespace engine {

enum class CameraClear {
  Color,      // clear colour and depth
  DepthOnly,  // keep what earlier cameras drew, clear depth
  Nothing,    // draw over colour and depth as they are
};

struct CameraData {
  Vec3 position{0, 1, -10};
  Quat rotation{1, 0, 0, 0};       // world rotation; forward = rotation * +z
  bool orthographic = false;
  float fov_degrees = 60.0f;       // vertical field of view (perspective)
  float ortho_size = 5.0f;         // half the view height in world units (orthographic)
  float near_plane = 0.3f;
  float far_plane = 1000.0f;
  Rect viewport{0, 0, 1, 1};       // normalised rect of the screen, origin bottom left
  CameraClear clear = CameraClear::Color;
  Color clear_color = Color::Hex(0x314D79);
  uint32_t culling_mask = 0xffffffffu;  // draws whose layer bit is set are seen
};

}  // namespace engine
