// Stage: what every 3D toy scene starts with: the render settings' backdrop
// and ambient light, the main camera and one directional sun.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/texture_data.hpp"

#include <optional>
#include <string>

namespace engine {
class Camera;
class GameObject;
}

namespace toy_kit {

struct StageDesc {
  engine::Color background{1, 1, 1, 1};
  engine::Color ambient_sky{1, 1, 1, 1};
  engine::Color ambient_ground{0.6f, 0.6f, 0.6f, 1};
  float ambient_intensity = 0.9f;
  engine::Vec3 camera_position{0, 0, -20};
  std::optional<engine::Vec3> look_at;  // the camera looks along +z when absent
  float field_of_view = 34;             // vertical, degrees
  bool orthographic = false;
  float orthographic_size = 5;          // half the view's height in world units, when orthographic
  float near_clip = 1;
  float far_clip = 60;
  engine::Vec3 sun_direction{0.25f, -0.75f, 0.6f};  // the way the light travels
  engine::Color sun_color = engine::Color::Hex(0xfff6ec);
  float sun_intensity = 1.05f;
};

/// Sets the render settings, makes "Main Camera" (tagged MainCamera, clearing to the background) and
/// "Directional Light"; returns the camera.
engine::Camera* MakeStage(const StageDesc& desc);

/// A root object `name` at `position` showing `picture` across `size` (facing the camera, behind everything else):
/// a solid quad when the picture is opaque, else a sprite drawn before the other sprites. The picture frees its
/// pixels once uploaded (nothing reads them after). Returns it.
engine::GameObject* MakeBackdrop(const std::string& name, engine::TexturePtr picture, engine::Vec2 size,
                                 engine::Vec3 position);

/// The stage of a flat toy: an orthographic camera at z = -10 showing `desc.orthographic_size` units above and
/// below the centre, and a root sprite `name` at z = `depth` filling the 9:16 view with `backdrop` (`widen` times
/// as wide, for wider screens; see MakeBackdrop). Returns the camera.
engine::Camera* MakeFlatStage(const StageDesc& desc, const std::string& name, engine::TexturePtr backdrop,
                              float depth = 5, float widen = 1);

}  // namespace toy_kit
