/*
 * Shoots a ball from the camera along the pointer's ray at each press and uses the balls again.
 * GetPool supplies a pooled ball or a new copy, Update pushes it, and CallStopObj later draws it
 * to the origin and hands it to AddPool. NumberDomino is counted down by the dominoes themselves,
 * and the one that brings it to zero calls OnReset. Setup has to come before Awake, which takes
 * the count from the list.
 */
#include "toys/Game_39/domino_controller.hpp"

#include "platform/input/input.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/world.hpp"
#include "platform/tween/tween.hpp"
#include "toys/Game_39/domino.hpp"
#include "toys/toy_kit/object_pool.hpp"

#include <glm/geometric.hpp>

namespace Game_39 {

void DominoController::Setup(engine::Camera* camera, std::vector<Domino*> dominoes) {
  mainCamera = camera;
  _dominoList.assign(dominoes.begin(), dominoes.end());
}

std::vector<Domino*> DominoController::dominoes() const {
  std::vector<Domino*> out;
  // A domino that no longer exists gives a null entry, so callers must check.
  for (const auto& d : _dominoList) out.push_back(d.get());
  return out;
}

void DominoController::Awake() { NumberDomino = static_cast<int>(_dominoList.size()); }

void DominoController::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  engine::Camera* cam = mainCamera.get();
  if (!cam) return;
  const engine::Ray ray = cam->ScreenPointToRay(engine::Input::MousePosition());
  engine::GameObject* ball = GetPool();
  if (!ball) return;
  // The direction is normalised so that speed alone sets the strength of the push.
  if (engine::Rigidbody* body = ball->GetComponent<engine::Rigidbody>())
    body->AddForce(glm::normalize(ray.direction) * speed, engine::ForceMode::Force);
  // Each shot has its own routine, so several balls can be under way at once.
  StartRoutine(CallStopObj(ball));
}

engine::GameObject* DominoController::GetPool() {
  engine::Camera* cam = mainCamera.get();
  const engine::Vec3 at = cam ? cam->transform()->position() : engine::Vec3(0);
  if (engine::GameObject* ball = toy_kit::TakeOldest(poolBullet)) {
    ball->SetActive(true);
    ball->transform()->SetLocalScale(engine::Vec3(1));
    ball->transform()->SetPosition(at);  // its velocity is kept
    return ball;
  }
  engine::GameObject* ball = toy_kit::ActiveCopy(pf_Bullet.get());
  if (!ball) return nullptr;
  ball->transform()->SetPosition(at);
  ball->transform()->SetRotation(engine::Quat(1, 0, 0, 0));
  return ball;
}

void DominoController::AddPool(engine::GameObject* obj) {
  if (!obj) return;
  obj->SetActive(false);
  poolBullet.emplace_back(obj);
}

// Holds the ball by Ref because it may be destroyed during the wait or the tween; both are
// followed by a check.
engine::Routine DominoController::CallStopObj(engine::Ref<engine::GameObject> objInteractive) {
  co_await engine::WaitForSeconds(wait);
  engine::GameObject* ball = objInteractive.get();
  if (!ball) co_return;
  engine::Ref<DominoController> self(this);
  engine::tween::Move(ball->transform(), engine::Vec3(0), 0.25f).OnComplete([self, objInteractive] {
    if (DominoController* c = self.get()) c->AddPool(objInteractive.get());
  });
}

// Runs inside the collision callback of the last domino struck, whose isFalling is cleared here
// too. Balls under way are left alone.
void DominoController::OnReset() {
  for (const auto& d : _dominoList)
    if (Domino* domino = d.get()) domino->OnReset();
  NumberDomino = static_cast<int>(_dominoList.size());
}

}  // namespace Game_39
