/*
 * Creates the root objects a toy scene opens with: camera, sun and canvas. The functions keep no
 * state between calls and do not depend on each other, so a scene may use just some of them.
 */
#include "toys/toy_kit/scene_setup.hpp"

#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/rect_transform.hpp"

namespace toy_kit {

engine::Camera* MakeMainCamera(const CameraLook& look) {
  engine::GameObject* go = engine::GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  auto* cam = go->AddComponent<engine::Camera>();
  cam->field_of_view = look.field_of_view;
  cam->near_clip = look.near_clip;
  cam->far_clip = look.far_clip;
  cam->background_color = look.background;
  go->transform()->SetPosition(look.position);
  if (look.euler != engine::Vec3(0)) go->transform()->SetEulerAngles(look.euler);
  return cam;
}

void MakeSun(engine::Vec3 direction, engine::Color color, float intensity) {
  engine::GameObject* sun = engine::GameObject::Create("Directional Light");
  auto* light = sun->AddComponent<engine::Light>();
  light->intensity = intensity;
  light->color = color;
  // The direction must not be zero, as normalising divides by its length: (0, -3, 4) becomes (0,
  // -0.6, 0.8).
  sun->transform()->SetRotation(engine::math::LookRotation(glm::normalize(direction)));
}

engine::GameObject* MakeToyCanvas(const std::string& name) {
  engine::GameObject* go = engine::CreateUiObject(name);
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({720, 1280});
  // Matching by width alone makes a screen 1080 wide scale by 1080 / 720 = 1.5 whatever its
  // height.
  scaler->SetMatchWidthOrHeight(0);
  // The canvas is given the scaler, so the scaler has to be added first.
  go->AddComponent<engine::Canvas>()->SetScaler(scaler);
  return go;
}

}  // namespace toy_kit
