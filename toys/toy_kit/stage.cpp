#include "toys/toy_kit/stage.hpp"

#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/scene/game_object.hpp"

namespace toy_kit {

engine::Camera* MakeStage(const StageDesc& d) {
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
  if (d.look_at) cam_go->transform()->LookAt(*d.look_at);

  engine::GameObject* sun = engine::GameObject::Create("Directional Light");
  auto* light = sun->AddComponent<engine::Light>();
  light->intensity = d.sun_intensity;
  light->color = d.sun_color;
  sun->transform()->SetRotation(engine::math::LookRotation(d.sun_direction));
  return cam;
}

}  // namespace toy_kit
