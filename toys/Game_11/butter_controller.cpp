// ButterController: touches to rays, the counters and the reset.
//
// A finger that moves far in one frame is sampled along its path every
// kSlideStep pixels, so a quick slide squashes every pat it passes and not
// only those under the frame's end points.
#include "toys/Game_11/butter_controller.hpp"

#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/game_object.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game_11 {

namespace {
constexpr float kSlideStep = 20.0f;  // pixels, well under a pat's width on screen
}  // namespace

void ButterController::Awake() { OnReset(); }

void ButterController::Update() { Raycast_On_Phone(); }

void ButterController::InputFormUser() { Raycast_On_Phone(); }

void ButterController::OnReset() {
  number_Total = 0;  // the field itself: through the property a zero would schedule another reset
  for (const engine::Ref<ButterLine>& row : butterLines) {
    ButterLine* line = row.get();
    if (!line) continue;
    line->OnReset();
    number_Total += line->Number_Butters();
  }
}

void ButterController::SetNumberAll(int value) {
  numberAll = value;
  if (_txtShow) _txtShow->SetText(std::to_string(value));
}

void ButterController::SetNumber_Total(int value) {
  number_Total = value;
  if (number_Total <= 0) Invoke("OnReset", 1.0f);
}

void ButterController::Sound_Butter() {
  if (!_audioSource || audioClips.empty()) return;
  const auto& clip = audioClips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(audioClips.size())))];
  _audioSource->PlayOneShot(clip);
}

void ButterController::Raycast_On_Phone() {
  const auto& touches = engine::Input::Touches();
  if (touches.empty()) {
    Raycast_On_Editor();  // a mouse: the held pointer is the only finger
    return;
  }
  for (const engine::TouchPoint& t : touches) {
    if (t.phase == engine::TouchPhase::Began) Raycast_On_PositionInput(engine::Vec3(t.position, 0));
    else if (t.phase == engine::TouchPhase::Moved) RaycastAlong(t.position - t.delta, t.position);
  }
}

void ButterController::Raycast_On_Editor() {
  if (!engine::Input::GetMouseButton(0)) return;
  const engine::Vec3 p = engine::Input::MousePosition();
  const engine::Vec2 to(p.x, p.y);
  if (engine::Input::GetMouseButtonDown(0)) Raycast_On_PositionInput(p);
  else RaycastAlong(to - engine::Input::MouseDelta(), to);
}

void ButterController::RaycastAlong(engine::Vec2 from, engine::Vec2 to) {
  const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(to - from) / kSlideStep)));
  for (int k = 1; k <= steps; ++k)
    Raycast_On_PositionInput(engine::Vec3(glm::mix(from, to, static_cast<float>(k) / steps), 0));
}

void ButterController::Raycast_On_PositionInput(engine::Vec3 position) {
  if (!_mainCamera) return;
  ray_ = _mainCamera->ScreenPointToRay(position);
  if (!engine::Physics::Raycast(ray_, _rangeCheck, _layerCheck, &rayhit_)) return;
  engine::GameObject* hit = rayhit_.collider ? rayhit_.collider->game_object() : rayhit_.game_object;
  if (hit) hit->SendMessage("OnHit");
}

}  // namespace Game_11
