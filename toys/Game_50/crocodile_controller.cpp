// CrocodileController. Both sounds play only while sound is on, and the bite
// buzzes once while vibration is on.
#include "toys/Game_50/crocodile_controller.hpp"

#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/tween/tween.hpp"
#include "toys/Game_50/tooth.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

namespace Game_50 {

// The open pose must be stored before OnReset, which writes defaultAngle back to the jaw.
void CrocodileController::Awake() {
  if (_crocodileTrans) defaultAngle = _crocodileTrans->euler_angles();
  OnReset();
}

void CrocodileController::Start() { mute_.Follow({audioSource}); }

void CrocodileController::OnDestroy() {
  mute_.Stop();
  // This override replaces the base version, so the singleton's own cleanup has to be called
  // explicitly.
  SingletonComponent<CrocodileController>::OnDestroy();
}

void CrocodileController::OnReset() {
  const int count = static_cast<int>(tooths.size());
  const int k = engine::Random::Range(0, count);
  for (int i = 0; i < count; ++i)
    if (tooths[i]) tooths[i]->OnReset(i == k);
  isComplete = false;
  // Counts the safe teeth left to press: with 10 teeth it starts at 9, and the ninth safe press
  // brings it to 0.
  numberTouch = count - 1;
  if (_crocodileTrans) _crocodileTrans->SetEulerAngles(defaultAngle);
}

void CrocodileController::Update() {
  if (isComplete || !mainCamera || !engine::Input::GetMouseButtonDown(0)) return;
  engine::Ray ray = mainCamera->ScreenPointToRay(engine::Input::MousePosition());
  engine::RaycastHitInfo hit;
  if (!engine::Physics::Raycast(ray, rangeCheck, layerCheck, &hit)) return;
  engine::GameObject* go = hit.collider ? hit.collider->game_object() : hit.game_object;
  Tooth* tooth = go ? go->GetComponent<Tooth>() : nullptr;
  if (!tooth) return;
  // Lowered before OnClick so that PlayAudioTooth finds this press already counted.
  --numberTouch;
  tooth->OnClick();
}

void CrocodileController::PlayAudioTooth() {
  toy_kit::PlayIfSoundOn(audioSource.get(), audioTooth);
  // A bite schedules its own reset, so a finished game is excluded here.
  if (numberTouch <= 0 && !isComplete) Invoke("OnReset", 3.0f);
}

void CrocodileController::Bite() {
  // Set before the jaw moves, so Update ignores further taps until OnReset clears it.
  isComplete = true;
  if (_crocodileTrans) {
    engine::Ref<CrocodileController> self(this);
    // Sound and vibration wait for the end of the rotation, so they coincide with the closed jaw.
    engine::tween::Rotate(_crocodileTrans.get(), biteAngle, 0.1f).OnComplete([self] {
      CrocodileController* c = self.get();
      if (!c) return;
      toy_kit::PlayIfSoundOn(c->audioSource.get(), c->audioBite);
      toy_kit::VibrateIfOn();
    });
  }
  // Kept outside the jaw check, so the next game starts even when no jaw is assigned.
  Invoke("OnReset", 3.0f);
}

}  // namespace Game_50
