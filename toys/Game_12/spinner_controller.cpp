// SpinnerController: the frame's input steps and the spin. A release in the
// frame of the press (no held frame, so no drag time) gives speed 0 rather
// than the 0/0 of the mean angular speed.
//
// The spin runs on the frame time: each frame the speed decays as
// dw/dt = -w / kDecaySeconds - kFriction, and the body turns by the exact
// integral of w over the frame, so a flick slows and stops the same way at
// any frame rate.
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
  // The turn is measured about the spinner's centre as drawn now, whatever the window's size.
  Vec3 p = m_tran_Spinner->position();
  if (_cameraMain) p = _cameraMain->WorldToScreenPoint(p);
  p.z = 0;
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
    _rotateSpeed = std::isfinite(speed) ? std::min(speed, kMaxSpeed) : 0.0f;
    direction = angleRotate_ > 0 ? 1 : angleRotate_ < 0 ? -1 : 0;
    if (direction == 0) _rotateSpeed = 0;
    angleRotate_ = 0;
    timeClick = 0;
  }
  isClickSpinner = false;
  isClickMid = false;
}

SpinnerController::SpinStep SpinnerController::Spin(float speed, float seconds) {
  if (!(speed > 0) || !(seconds > 0)) return {std::max(speed, 0.0f), 0.0f};
  const float tau = kDecaySeconds, floor = kFriction * kDecaySeconds;
  // Time left before the spin stops, then the speed and the angle turned over the part of `seconds` before it.
  const float t_stop = tau * std::log((speed + floor) / floor);
  const float t = std::min(seconds, t_stop);
  const float decay = std::exp(-t / tau);
  const float next = t < t_stop ? std::max(0.0f, (speed + floor) * decay - floor) : 0.0f;
  const float angle = tau * (speed + floor) * (1.0f - decay) - floor * t;
  return {next, std::max(0.0f, angle)};
}

void SpinnerController::Spinner_Rotate() {
  if (!(_rotateSpeed > 0)) return;
  const SpinStep step = Spin(_rotateSpeed, engine::Time::DeltaTime());
  _rotateSpeed = step.speed;
  // A very slow frame is drawn as a shorter turn rather than as a jump that reads as a turn backwards.
  const float turn = std::min(step.angle, kMaxStep);
  if (m_tran_Spinner) m_tran_Spinner->Rotate(Vec3(0, 0, 1), turn * static_cast<float>(direction), engine::Space::Self);
}

}  // namespace Game_12
