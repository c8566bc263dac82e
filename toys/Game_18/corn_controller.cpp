/*
 * Runs the corn round as a cycle: OnReset restores and counts the kernels and starts Effect_Show,
 * which sets isStart once the cob has arrived and the leaf has gone. Only then does Update bite,
 * and when the count runs out it clears isStart and schedules the next OnReset.
 */
#include "toys/Game_18/corn_controller.hpp"

#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/time/time.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

namespace Game_18 {

void CornController::Awake() {
  if (_trans_Leaf) _localPos_Leaf = _trans_Leaf->local_position();
  OnReset();
}

void CornController::OnReset() {
  numberTotal = static_cast<int>(_corns.size());
  for (const auto& corn : _corns)
    if (Corn* c = corn.get()) c->OnReset();
  StartRoutine(Effect_Show());
}

engine::Routine CornController::Effect_Show() {
  if (_trans_Leaf) _trans_Leaf->SetLocalPosition(_localPos_Leaf);
  transform()->SetPosition(_starPos);
  float t = 0;
  do {
    transform()->SetPosition(glm::mix(_starPos, _defaultPos, t));
    co_await engine::NextFrame();
    t += engine::Time::DeltaTime();
  } while (t < 1);
  // Read after the slide, because the leaf is a child of the cob and has moved with it.
  const engine::Vec3 leaf = _trans_Leaf ? _trans_Leaf->position() : engine::Vec3(0);
  t = 0;
  do {
    if (_trans_Leaf) _trans_Leaf->SetPosition(glm::mix(leaf, _starPos, t));
    co_await engine::NextFrame();
    t += 2 * engine::Time::DeltaTime();
  } while (t < 1);
  isStart = true;
}

void CornController::Update() {
  if (!isStart || !engine::Input::GetMouseButton(0) || !_mainCamera) return;
  const engine::Ray ray = _mainCamera->ScreenPointToRay(engine::Input::MousePosition());
  if (!engine::Physics::Raycast(ray, &_raycasthit, _rangeCheck)) return;
  const std::vector<engine::Collider*> found =
      engine::Physics::OverlapBox(_raycasthit.point, _halfBox, engine::Quat(1, 0, 0, 0), _layerCheck);
  for (engine::Collider* c : found) {
    c->game_object()->SendMessage("OnHit");
    if (_audioSource) toy_kit::PlayIfSoundOn(_audioSource.get(), _audioSource->clip());
    toy_kit::VibrateIfOn();
  }
  // OnHit disables the kernel's collider, so later boxes do not find it and it is counted once:
  // with 240 kernels, a bite of 3 leaves 237.
  numberTotal -= static_cast<int>(found.size());
  if (numberTotal <= 0 && isStart) {
    isStart = false;
    Invoke("OnReset", kRestoreSeconds);
  }
}

}  // namespace Game_18
