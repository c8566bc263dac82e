// SpinnerController: the frame's input steps and the spin. A release in the
// frame of the press (no held frame, so no drag time) gives speed 0 rather
// than the 0/0 of the mean angular speed.
#include "toys/Game_12/spinner_controller.hpp"

#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/time/time.hpp"

#include <algorithm>
#include <cmath>

namespace Game_12 {

using engine::Input;
using engine::Vec3;

void SpinnerController::Awake() { trans = transform(); }

void SpinnerController::Update() {
  if (Input::GetMouseButtonDown(0)) RaycastCheck(Input::MousePosition());
  if (Input::GetMouseButton(0)) {
    if (isClickSpinner) AngleCheck();
    if (isClickMid) OnMoveSpin();
  }
  if (Input::GetMouseButtonUp(0)) OnReset();
  Spinner_Rotate();
}

void SpinnerController::SetColor(int /*colorType*/) {}

void SpinnerController::RaycastCheck(Vec3 positionCheck) {
  if (isClickSpinner || isClickMid || !_cameraMain) return;
  engine::Ray ray = _cameraMain->ScreenPointToRay(positionCheck);
  if (!engine::Physics::Raycast(ray, _rangeCheck, _layerCheck, &_raycasthit)) return;
  engine::GameObject* hit = _raycasthit.collider ? _raycasthit.collider->game_object() : _raycasthit.game_object;
  if (hit && hit->CompareTag("Spin")) {
    isClickMid = true;
    return;
  }
  previousPos = Input::MousePosition();
  isClickSpinner = true;
  _rotateSpeed = 0;
}

void SpinnerController::AngleCheck() {
  timeClick += engine::Time::DeltaTime();
  if (!m_tran_Spinner) return;
  // Pixels and world units are subtracted as they are (see the header).
  const Vec3 p = m_tran_Spinner->position();
  const Vec3 now = Input::MousePosition();
  angleRotate_ += engine::math::SignedAngle(previousPos - p, now - p, Vec3(0, 0, 1));
  previousPos = now;
}

void SpinnerController::OnMoveSpin() {
  if (!_cameraMain || !trans) return;
  const Vec3 pointer = Input::MousePosition();
  const Vec3 world = _cameraMain->ScreenToWorldPoint(Vec3(pointer.x, pointer.y, 0));
  trans->SetPosition(Vec3(world.x, world.y, trans->position().z));
}

void SpinnerController::OnReset() {
  if (isClickSpinner) {
    const float speed = timeClick > 0 ? std::abs(angleRotate_ / timeClick) : 0.0f;
    _rotateSpeed = std::isfinite(speed) ? speed : 0.0f;
    direction = angleRotate_ > 0 ? 1 : angleRotate_ < 0 ? -1 : 0;
    if (direction == 0) _rotateSpeed = 0;
    angleRotate_ = 0;
    timeClick = 0;
  }
  isClickSpinner = false;
  isClickMid = false;
}

void SpinnerController::Spinner_Rotate() {
  if (!(_rotateSpeed > 0)) return;
  _rotateSpeed = std::max(0.0f, _rotateSpeed - engine::Time::DeltaTime() / 3.0f);
  if (m_tran_Spinner)
    m_tran_Spinner->Rotate(Vec3(0, 0, 1), _rotateSpeed * static_cast<float>(direction), engine::Space::Self);
}

}  // namespace Game_12
