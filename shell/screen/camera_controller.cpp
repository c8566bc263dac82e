// CameraController: drag and auto orbit about the target.
#include "shell/screen/camera_controller.hpp"

#include "platform/input/input.hpp"
#include "platform/time/time.hpp"
#include "platform/ui/event_system.hpp"

#include <cmath>

// Switches between two orbits through isRotate: a first touch that begins off the user interface
// sets it, later frames turn by that touch's horizontal movement, and its end or cancel clears it.
void CameraController::Start() { _thisTrans = transform(); }

void CameraController::Update() {
  if (!isRotate) {
    if (engine::Input::TouchCount() > 0) {
      engine::TouchPoint touch = engine::Input::GetTouch(0);
      if (touch.phase == engine::TouchPhase::Began &&
          !engine::EventSystem::IsPointerOverGameObject(touch.finger_id))
        isRotate = true;
    }
  } else if (engine::Input::TouchCount() > 0) {
    engine::TouchPoint touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Moved) {
      float dx = touch.delta.x;
      engine::Vec3 axis = dx > 0 ? engine::Vec3(0, 1, 0) : engine::Vec3(0, -1, 0);
      // The axis carries the direction, so the angle is never negative: 10 pixels in a 0.02 second
      // frame at speed 2 turn 0.4 degrees.
      if (target && _thisTrans)
        _thisTrans->RotateAround(target->position(), axis, std::fabs(dx) * engine::Time::DeltaTime() * speed_);
    } else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
      isRotate = false;
    }
  }
  // Also runs in the frame that ends a drag. The step ignores frame time, so 60 frames a second
  // give 2.1 degrees a second.
  if (!isRotate && target && _thisTrans) _thisTrans->RotateAround(target->position(), engine::Vec3(0, 1, 0), 0.035f);
}
