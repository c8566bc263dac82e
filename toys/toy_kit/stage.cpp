/*
 * Opens a toy scene from one description. MakeStage applies the render settings and creates the
 * camera and sun. MakeFlatStage adjusts a copy of the description, runs it through MakeStage and
 * then adds a backdrop sized to the orthographic view. MakeBackdrop picks a quad or a sprite by
 * whether the picture's material blends.
 */
#include "toys/toy_kit/stage.hpp"

#include "platform/graphics/camera.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/graphics/sprite_renderer.hpp"
#include "platform/scene/game_object.hpp"
#include "toys/toy_kit/toy_materials.hpp"

namespace toy_kit {

engine::Camera* MakeStage(const StageDesc& d) {
  // These settings are shared rather than owned by the camera, so a second stage replaces the
  // first one's values.
  engine::RenderSettings& rs = engine::RenderSettings::Get();
  rs.background = d.background;
  rs.ambient_sky = d.ambient_sky;
  rs.ambient_ground = d.ambient_ground;
  rs.ambient_intensity = d.ambient_intensity;

  engine::GameObject* cam_go = engine::GameObject::Create("Main Camera");
  cam_go->SetTag("MainCamera");
  auto* cam = cam_go->AddComponent<engine::Camera>();
  cam->field_of_view = d.field_of_view;
  cam->orthographic = d.orthographic;
  cam->orthographic_size = d.orthographic_size;
  cam->near_clip = d.near_clip;
  cam->far_clip = d.far_clip;
  cam->background_color = d.background;
  cam_go->transform()->SetPosition(d.camera_position);
  // The turn depends on where the camera stands, so the position is set first.
  if (d.look_at) cam_go->transform()->LookAt(*d.look_at);

  engine::GameObject* sun = engine::GameObject::Create("Directional Light");
  auto* light = sun->AddComponent<engine::Light>();
  light->intensity = d.sun_intensity;
  light->color = d.sun_color;
  sun->transform()->SetRotation(engine::math::LookRotation(d.sun_direction));
  return cam;
}

engine::GameObject* MakeBackdrop(const std::string& name, engine::TexturePtr picture, engine::Vec2 size,
                                 engine::Vec3 position) {
  engine::GameObject* go = engine::GameObject::Create(name);
  // The picture is passed by copy because the lines below still need it.
  engine::MaterialPtr solid = SolidUnlit(picture);
  if (picture) picture->release_pixels_after_upload = true;  // only drawn: its pixels go once uploaded
  if (!solid->IsBlended()) {
    // An opaque picture fills the view as a solid quad: no blending over the whole screen.
    go->AddComponent<engine::MeshRenderer>(
        engine::content::Plane({.size = size, .resolution_x = 1, .resolution_y = 1, .facing = engine::content::Axis::kNegZ}),
        solid);
  } else {
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = std::move(picture);
    sprite->size = size;
    sprite->sorting_order = -10;
  }
  go->transform()->SetPosition(position);
  return go;
}

engine::Camera* MakeFlatStage(const StageDesc& desc, const std::string& name, engine::TexturePtr backdrop, float depth,
                              float widen) {
  // Working on a copy leaves the caller's description unchanged; its colours, light and
  // orthographic size carry over.
  StageDesc flat = desc;
  flat.orthographic = true;
  flat.camera_position = {0, 0, -10};
  flat.look_at.reset();
  flat.near_clip = 0.3f;
  // With the camera at z = -10, `depth` has to lie between -9.7 and 40 for the backdrop to be
  // drawn.
  flat.far_clip = 50;
  engine::Camera* cam = MakeStage(flat);
  const float h = 2 * flat.orthographic_size;
  // An orthographic size of 5 gives h = 10 and a width of 10 * 9 / 16 = 5.625; a `widen` of 2
  // doubles that to 11.25.
  MakeBackdrop(name, std::move(backdrop), {h * 9.0f / 16.0f * widen, h}, {0, 0, depth});
  return cam;
}

}  // namespace toy_kit
