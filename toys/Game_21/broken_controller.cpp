/*
 * Runs the sets of breakable objects as a loop. Placing a set fixes the count, each burst in
 * destruction::Crushing writes back a count one lower, and reaching zero shuts out taps until the
 * delayed OnReset lets them in again. Start stores Instance before placing the first set, because
 * bursting objects report through it.
 */
#include "toys/Game_21/broken_controller.hpp"

#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/world.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

namespace Game_21 {

void BrokenController::Start() {
  Instance = this;
  OnReset();
}

void BrokenController::OnDestroy() {
  // Another controller may have stored itself since, so the reference is cleared only if it still
  // points here.
  if (Instance.get() == this) Instance = nullptr;
}

void BrokenController::OnReset() {
  number_Total = static_cast<int>(_transPoint.size());
  for (const auto& spot : _transPoint) {
    engine::Transform* at = spot.get();
    if (!at || _objCreates.empty()) continue;
    const engine::GameObject* tpl = _objCreates[engine::Random::Range(0, static_cast<int>(_objCreates.size()))].get();
    if (!tpl) continue;
    engine::GameObject* obj = engine::Instantiate(tpl);
    obj->transform()->SetPosition(at->position());
    obj->transform()->SetRotation(engine::Quat(1, 0, 0, 0));
  }
  isPlay = true;
}

void BrokenController::SetNumber_Total(int value) {
  number_Total = value;
  // With five spots the first four bursts store 4, 3, 2 and 1 and return here; the fifth stores 0
  // and goes on.
  if (value > 0) return;
  isPlay = false;
  Invoke("OnReset", kNextSetDelay);
}

void BrokenController::Update() {
  if (!isPlay || !engine::Input::GetMouseButtonDown(0) || !_mainCamera) return;
  _ray = _mainCamera->ScreenPointToRay(engine::Input::MousePosition());
  if (!engine::Physics::Raycast(_ray, _rangeCheck, _layerCheck, &_raycasthit)) return;
  toy_kit::VibrateIfOn();
  engine::GameObject* hit = _raycasthit.collider ? _raycasthit.collider->game_object() : _raycasthit.game_object;
  if (hit && hit->CompareTag("Pickup")) hit->transform()->root()->game_object()->SendMessage("Crushing");
}

}  // namespace Game_21
