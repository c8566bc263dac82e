// Camera component: projects the world for drawing and converts between
// screen pixels (origin bottom left, Screen::width x Screen::height) and the
// world. The main camera is the first enabled camera tagged "MainCamera".
#pragma once

#include "platform/render/camera_data.hpp"
#include "platform/scene/component.hpp"

namespace engine {

class Camera final : public Component {
  PL_COMPONENT(Camera)

 public:
  bool orthographic = false;
  float field_of_view = 60.0f;  // vertical, degrees
  float orthographic_size = 5.0f;
  float near_clip = 0.3f;
  float far_clip = 1000.0f;
  Color background_color = Color::Hex(0x314D79);
  CameraClear clear_flags = CameraClear::Color;
  float depth = 0;  // lower draws first
  uint32_t culling_mask = 0xffffffffu;
  Rect viewport{0, 0, 1, 1};

  /// The main camera, or nullptr.
  static Camera* main();
  /// Every enabled camera, by depth.
  static std::vector<Camera*> AllCameras();

  /// Plain data for the renderer and the maths below.
  CameraData Data() const;
  /// Ray from the near plane through a screen pixel.
  Ray ScreenPointToRay(Vec3 screen_point) const;
  /// World point under a screen pixel at depth z (distance along the camera's forward axis).
  Vec3 ScreenToWorldPoint(Vec3 screen_point) const;
  /// Screen pixel of a world point; z is its depth.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport_point) const;
  float aspect() const;

  PL_FIELDS(orthographic, field_of_view, orthographic_size, near_clip, far_clip, background_color, depth,
            culling_mask)
};

/// Screen size the cameras' pixel conversions use.
Vec2 ScreenPixels();

}  // namespace engine
