// FidgetPopController. The turn-over's yaw is set absolutely on every update
// from `number` as it is at that moment: the first turn goes 0 -> 180, the
// second back to 0.
#include "toys/Game_64/fidget_pop_controller.hpp"

#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/time/time.hpp"
#include "platform/ui/image.hpp"
#include "toys/Game_64/pop_con.hpp"
#include "toys/pop_effect/vertex_pop.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

namespace Game_64 {

// _currentActive is the controller's own root, so Rotate turns the whole fidget. The bubble list
// is gathered once here; a PopCon added below the root later would be neither recoloured nor
// counted for the turn-over.
void FidgetPopController::Awake() {
  _currentActive = transform();
  if (_mainCamera) _camPos = _mainCamera->transform();
  poppops.clear();
  for (PopCon* p : GetComponentsInChildren<PopCon>(true)) poppops.emplace_back(p);
}

void FidgetPopController::Start() { mute_.Follow({audioSource}); }

void FidgetPopController::OnDestroy() {
  mute_.Stop();
  SingletonComponent<FidgetPopController>::OnDestroy();
}

// In manual mode the press frame decides the gesture: a hit in PopAttempt raises isInteractive,
// which keeps Rotate idle until a frame without the button clears it.
void FidgetPopController::Update() {
  if (!canInteractive) return;
  if (!_autoRotate) {
    if (engine::Input::GetMouseButtonDown(0)) PopAttempt();
    else if (engine::Input::GetMouseButton(0)) Rotate();
    else isInteractive = false;
    return;
  }
  if (engine::Input::GetMouseButton(0)) PopAttempt();
  else isInteractive = false;
}

void FidgetPopController::PopAttempt() {
  if (!_mainCamera) return;
  _ray = _mainCamera->ScreenPointToRay(engine::Input::MousePosition());
  if (engine::Physics::Raycast(_ray, _rangeCheck, _layerCheck, &_raycastHit)) {
    engine::GameObject* hit = _raycastHit.collider ? _raycastHit.collider->game_object() : _raycastHit.game_object;
    if (PopCon* pop = hit ? hit->GetComponent<PopCon>() : nullptr) {
      engine::Ref<FidgetPopController> self(this);
      pop->OnEnter([self] {
        if (FidgetPopController* c = self.get()) c->Func_AutoRotate();
      });
    }
    // Set for whatever the ray hits, even when the bubble refuses the pop, so a press that starts
    // on a bubble cannot become a spin.
    isInteractive = true;
    return;
  }
  // A miss marks the start of a drag. Without it the first Rotate would measure from the end of
  // the previous drag and the fidget would jump.
  mousePos = engine::Input::MousePosition();
}

void FidgetPopController::Rotate() {
  if (isInteractive || !_currentActive) return;
  const engine::Vec3 pointer = engine::Input::MousePosition();
  // A drag to the right gives a negative yaw: 10 pixels in a 0.02 s frame at speed 30 make -6
  // degrees.
  const float degrees = -(pointer.x - mousePos.x) * speedRotate * engine::Time::DeltaTime();
  _currentActive->Rotate(engine::Vec3(0, 1, 0), degrees, engine::Space::World);
  mousePos = pointer;
}

void FidgetPopController::PlayAudio() {
  if (audioSource && clipClick) audioSource->PlayOneShot(clipClick);
}

void FidgetPopController::SelectColor(engine::Image* image) {
  if (!image) return;
  for (const auto& p : poppops)
    if (p) p->OnChange(image->color());
}

void FidgetPopController::OnReset() {
  for (const auto& p : poppops)
    if (p) p->OnReset();
}

// Changes made in manual mode count as well, because PopCon raises isDone in both modes; they are
// only looked at when a pop ends in automatic mode.
void FidgetPopController::Func_AutoRotate() {
  if (!_autoRotate) return;
  for (const auto& p : poppops)
    if (p && !p->is_done()) return;
  OnReset();
  canInteractive = false;
  // Starts at -1, so the first turn runs with number 0.
  ++number;
  toy_kit::PlayIfSoundOn(audioSource.get(), clipTurn);
  engine::Ref<FidgetPopController> self(this);
  pop_effect::TurnTween(
      this, transform(),
      [self](float v) { return pop_effect::AlternateYaw(self ? self->number : 0, v); },
      [self] {
        if (FidgetPopController* c = self.get()) c->canInteractive = true;
      });
}

}  // namespace Game_64
