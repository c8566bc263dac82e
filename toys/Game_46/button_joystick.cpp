// ButtonJoystick: follow and spring back.
#include "toys/Game_46/button_joystick.hpp"

#include "platform/input/input.hpp"
#include "platform/tween/tween.hpp"
#include "toys/Game_46/gadget_feedback.hpp"

namespace Game_46 {

using engine::Input;
using engine::Vec3;

// Awake caches the transform, camera and rest rotation; Action then lets Update aim the stick at
// the pointer until the mouse button comes up, when Update itself clears the flag and tweens back
// to the stored rotation.
void ButtonJoystick::Awake() {
  thisTrans = transform();
  _mainCamera = engine::Camera::main();
  if (_mainCamera) transCamera = _mainCamera->transform();
  rotationStart = transform()->local_rotation();
}

void ButtonJoystick::Action() { isInteractive = true; }

void ButtonJoystick::DeAction() { isInteractive = false; }

void ButtonJoystick::Update() {
  if (!isInteractive || !thisTrans) return;
  if (Input::GetMouseButton(0) && _mainCamera && transCamera) {
    const Vec3 pointer = Input::MousePosition();
    // Distance along world z, less 3.5: a camera at z -19.5 and a stick at -2 give 17.5 - 3.5 =
    // 14.
    const float depth = thisTrans->position().z - transCamera->position().z - 3.5f;
    thisTrans->LookAt(_mainCamera->ScreenToWorldPoint(Vec3(pointer.x, pointer.y, depth)), Vec3(0, 1, 0));
  }
  if (Input::GetMouseButtonUp(0)) {
    isInteractive = false;
    engine::tween::LocalRotateQuaternion(thisTrans.get(), rotationStart, 0.1f)
        .SetEase(engine::Ease::InOutFlash)
        .OnComplete([] { VibrateIfOn(); });
    ClickShared(clip);
  }
}

}  // namespace Game_46
