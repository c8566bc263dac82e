// DragController: throws, landings, the bin and the pool. The throw and
// landing sounds follow the sound setting like every other sound of the app.
#include "toys/Game_33/drag_controller.hpp"

#include "platform/input/input.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/world.hpp"
#include "platform/time/time.hpp"
#include "toys/toy_kit/object_pool.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

#include <glm/geometric.hpp>
#include <string>

namespace Game_33 {

// Call before Start, which already moves the bin to one of the spots. With no spots the bin stays
// where it is. Calling again replaces the earlier spots.
void DragController::Setup(engine::Transform* bin, std::vector<engine::Transform*> spots, engine::Text* counter,
                           engine::Camera* camera, engine::AudioSource* source) {
  tranXotRac = bin;
  listPosRandom.assign(spots.begin(), spots.end());
  textNumber = counter;
  mainCamera = camera;
  audioSource = source;
}

void DragController::Start() {
  ResetXotRac();
  E_OnDragTrue.Add(this, &DragController::OnDragTrue);
}

void DragController::ResetXotRac() {
  if (listPosRandom.empty()) return;
  // Passing size() as the upper bound relies on Range leaving that bound out. The same spot may be
  // drawn twice in a row.
  nowPosTrans = listPosRandom[engine::Random::Range(0, static_cast<int>(listPosRandom.size()))];
  if (engine::Transform* bin = tranXotRac.get(); bin && nowPosTrans) bin->SetPosition(nowPosTrans->position());
}

void DragController::Update() {
  const engine::Vec3 pointer = engine::Input::MousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    timeNow = engine::Time::Now();
    posStart = pointer;
  }
  // Only a release within timeDrag of the press throws; a slower drag is ignored, and no ball is
  // taken for it.
  if (!engine::Input::GetMouseButtonUp(0) || engine::Time::Now() - timeNow >= timeDrag) return;
  const engine::Vec3 swipe = pointer - posStart;
  engine::GameObject* ball = GetPool();
  if (!ball) return;
  // Screen up becomes world z, and the sideways part is reduced to two thirds. Only the direction
  // is affected, as the strength uses the full swipe: (300, 400) has length 500 and way (200, 0,
  // 400), giving a force of about (224, 0, 447) times speed.
  const engine::Vec3 way(swipe.x / 1.5f, 0, swipe.y);
  const float length = glm::length(engine::Vec2(swipe.x, swipe.y));
  // A tap without movement still takes a ball but gets no force, because normalizing a zero vector
  // would give NaN.
  if (engine::Rigidbody* body = ball->GetComponent<engine::Rigidbody>(); body && glm::length(way) > 0)
    body->AddForce(glm::normalize(way) * length * speed, engine::ForceMode::Force);
  toy_kit::PlayIfSoundOn(audioSource.get(), audioDrag);
  toy_kit::VibrateIfOn();
}

// Prefers a ball from the pool and copies objDrag only when none is available. Both start at the
// camera, or at the origin without one. Returns null when no copy can be made, and Update then
// skips the throw.
engine::GameObject* DragController::GetPool() {
  engine::Camera* cam = mainCamera.get();
  const engine::Vec3 at = cam ? cam->transform()->position() : engine::Vec3(0);
  if (engine::GameObject* ball = toy_kit::TakeOldest(objPool)) {
    ball->SetActive(true);
    ball->transform()->SetLocalScale(engine::Vec3(0.7f));
    ball->transform()->SetPosition(at);
    return ball;
  }
  engine::GameObject* ball = toy_kit::ActiveCopy(objDrag.get());
  if (!ball) return nullptr;
  ball->transform()->SetPosition(at);
  ball->transform()->SetRotation(engine::Quat(1, 0, 0, 0));
  return ball;
}

void DragController::AddPool(engine::GameObject* obj) {
  if (obj) objPool.emplace_back(obj);
}

void DragController::OnDragTrue() {
  toy_kit::PlayIfSoundOn(audioSource.get(), audioTrue);
  ++number;
  if (engine::Text* t = textNumber.get()) t->SetText(std::to_string(number));
  // The old value is compared, so calls seeing 0 to 3 stop here and the fifth, seeing 4, empties
  // the bin. The total in number is not reset.
  if (numberGarbage++ != 4) return;
  numberGarbage = 0;
  for (const auto& t : listObjDrag)
    if (engine::Transform* ball = t.get()) {
      ball->game_object()->SetActive(false);
      AddPool(ball->game_object());
    }
  // The list must be emptied once its balls are in the pool, or the next emptying would add the
  // same balls again.
  listObjDrag.clear();
  toy_kit::PlayIfSoundOn(audioSource.get(), audioEmpty);
  ResetXotRac();
}

}  // namespace Game_33
