// SensoryPinController: tap, press and spin.
#include "toys/Game_70/sensory_pin_controller.hpp"

#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/time/time.hpp"
#include "platform/tween/tween.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

#include <algorithm>

namespace Game_70 {

using toy_kit::VibrateIfOn;

void SensoryPinController::Update() {
  if (engine::Input::GetMouseButtonDown(0) && !isPin && _mainCamera) {
    const engine::Ray ray = _mainCamera->ScreenPointToRay(engine::Input::MousePosition());
    engine::RaycastHitInfo hit;
    engine::GameObject* go = nullptr;
    if (engine::Physics::Raycast(ray, rangeCheck, layerMask, &hit))
      go = hit.collider ? hit.collider->game_object() : hit.game_object;
    if (go && go->CompareTag("Item")) {
      // The stop skips the slow-down and leaves the button alone, so the next press builds up from
      // zero.
      currentSpeed = 0;
      VibrateIfOn();
    } else {
      // A ray that hits nothing also lands here, so a tap on empty background works the button.
      Press();
    }
  }
  const float dt = engine::Time::DeltaTime();
  if (_pinTrans) _pinTrans->Rotate(engine::Vec3(0, 0, 1), currentSpeed * dt, engine::Space::Self);
  // The floor at zero keeps the last step from turning the piece backwards; one press from rest,
  // 360, runs out in 3 seconds.
  if (currentSpeed > 0) currentSpeed = std::max(0.0f, currentSpeed - dt * _speedDegree);
}

void SensoryPinController::Press() {
  // Raised before the tweens start and lowered when the button is back up, so two presses can't
  // move it at once.
  isPin = true;
  toy_kit::PlayIfSoundOn(_audioSource.get(), _clipClick);
  VibrateIfOn();
  if (!_btnTrans) {
    isPin = false;
    return;
  }
  // The callbacks run in later frames, so they hold a Ref and check it instead of using `this`.
  engine::Ref<SensoryPinController> self(this);
  engine::tween::LocalMoveAxis(_btnTrans.get(), 2, kButtonDown, 0.1f).OnComplete([self] {
    SensoryPinController* c = self.get();
    if (!c || !c->_btnTrans) return;
    // Speed is added at the bottom of the stroke; at 1200 a press gives 1440, not 1560.
    c->currentSpeed = std::clamp(c->currentSpeed + c->_speedAdd, 0.0f, c->_maxSpeed);
    engine::tween::LocalMoveAxis(c->_btnTrans.get(), 2, kButtonUp, 0.1f).OnComplete([self] {
      if (SensoryPinController* s = self.get()) s->isPin = false;
    });
  });
}

}  // namespace Game_70
