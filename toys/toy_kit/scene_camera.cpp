/*
 * Creates the main camera for scenes laid out flat across the z axis.
 */
#include "toys/toy_kit/scene_camera.hpp"

#include "platform/graphics/camera.hpp"
#include "platform/scene/game_object.hpp"

namespace toy_kit {

engine::Camera* MakeOrthoCamera(float half_height, engine::Color background) {
  engine::GameObject* go = engine::GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  auto* cam = go->AddComponent<engine::Camera>();
  cam->orthographic = true;
  cam->orthographic_size = half_height;
  cam->near_clip = 0.3f;
  // Seen from z = -10, the clip planes keep what lies between z = -9.7 and z = 40.
  cam->far_clip = 50;
  cam->background_color = background;
  go->transform()->SetPosition({0, 0, -10});
  return cam;
}

}  // namespace toy_kit
