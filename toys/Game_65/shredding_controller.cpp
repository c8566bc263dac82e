/*
 * Runs the toy's loop of placing, dragging, dropping and resetting. SpawnCycle puts a random
 * object under a fresh parent, and UserInput picks it by ray, steers it and hands it to physics on
 * release. IsReset is shared with ShredObject and the button, which set it before they start
 * ResetAfterTime; that routine clears it, destroys the parent and spawns again.
 */
#include "toys/Game_65/shredding_controller.hpp"

#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/world.hpp"
#include "platform/time/time.hpp"
#include "platform/tween/tween.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

#include <algorithm>

namespace Game_65 {

using engine::Vec3;

void ShreddingController::Start() { SpawnCycle(); }

void ShreddingController::OnDestroy() {
  StopAllRoutines();
  SingletonComponent<ShreddingController>::OnDestroy();
}

void ShreddingController::SpawnCycle() {
  if (shreddingObjs.empty() || !_parentTrans) return;
  const int index = engine::Random::Range(0, static_cast<int>(shreddingObjs.size()));
  engine::GameObject* parent = engine::Instantiate(_parentTrans.get());
  _currentParent = parent;
  const engine::GameObject* tpl = shreddingObjs[index].get();
  if (!tpl) return;
  engine::GameObject* obj = engine::Instantiate(tpl);
  if (pointStart) obj->transform()->SetPosition(pointStart->position());
  // Parented after it is placed, keeping its world position. Destroying the parent later takes the
  // object with it.
  obj->transform()->SetParent(parent->transform(), true);
}

void ShreddingController::Update() { UserInput(); }

void ShreddingController::UserInput() {
  const Vec3 pointer = engine::Input::MousePosition();
  if (engine::Input::GetMouseButton(0) && _currentShred) {
    // False until the flight to the holding point has ended, so the finger does not work against
    // the tween.
    if (!isDrag) return;
    // With speedMove 1 and 60 frames a second, a step of 30 pixels in one frame moves the object
    // 0.5 units.
    const Vec3 delta = (pointer - mousePosition) * speedMove * engine::Time::DeltaTime();
    engine::Transform* t = _currentShred.get();
    Vec3 p = t->position() + Vec3(delta.x, 0, delta.y);
    if (pointBotLeft && pointTopRight) {
      p.x = std::clamp(p.x, pointBotLeft->position().x, pointTopRight->position().x);
      p.z = std::clamp(p.z, pointBotLeft->position().z, pointTopRight->position().z);
    }
    t->SetPosition(p);
    mousePosition = pointer;
    t->Rotate(rotationVector, engine::Space::World);
  } else if (engine::Input::GetMouseButtonDown(0)) {
    if (!_mainCamera) return;
    engine::RaycastHitInfo hit;
    if (!engine::Physics::Raycast(_mainCamera->ScreenPointToRay(pointer), _rangeCheck, _layerCheck, &hit)) return;
    engine::GameObject* obj = hit.rigidbody ? hit.rigidbody->game_object() : hit.game_object;
    if (!obj) return;
    _currentShred = obj->transform();
    if (!pointDragDefault) return;
    engine::Ref<ShreddingController> self(this);
    engine::tween::Move(obj->transform(), pointDragDefault->position(), 0.2f).OnComplete([self] {
      ShreddingController* c = self.get();
      if (!c) return;
      c->isDrag = true;
      // Taken at the end of the flight; otherwise the finger's travel during those 0.2 seconds
      // would make the object jump.
      c->mousePosition = engine::Input::MousePosition();
      c->rotationVector = Vec3(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                               engine::Random::Range(-1.0f, 1.0f));
    });
  } else if (engine::Input::GetMouseButtonUp(0)) {
    if (_currentShred) {
      if (auto* rb = _currentShred->game_object()->GetComponent<engine::Rigidbody>()) rb->SetKinematic(false);
      // Layer 1 is outside the pick mask, so a dropped object cannot be grabbed again.
      _currentShred->game_object()->SetLayer(1);
    }
    _currentShred = nullptr;
    isDrag = false;
  }
}

void ShreddingController::PlaySoundEffect(const engine::AudioClipPtr& clip) {
  toy_kit::PlayIfSoundOn(_audioSource.get(), clip);
}

void ShreddingController::OnReset() { StartRoutine(ResetAfterTime(5.0f, _currentParent)); }

// The parent is passed by value so that the routine keeps its own reference across the wait. A
// parent that is already gone is skipped, and a new object is still placed.
engine::Routine ShreddingController::ResetAfterTime(float time, engine::Ref<engine::GameObject> parent) {
  co_await engine::WaitForSeconds(time);
  IsReset = false;
  if (parent) engine::Destroy(parent.get());
  SpawnCycle();
}

}  // namespace Game_65
