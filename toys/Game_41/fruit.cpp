/*
 * Frees a fruit's slices one per call and steps to the next; the call that passes the last one
 * blocks chopping and starts the controller's fruit change.
 */
#include "toys/Game_41/fruit.hpp"

#include "platform/physics/rigidbody.hpp"
#include "platform/scene/game_object.hpp"
#include "toys/Game_41/knife_controller.hpp"

namespace Game_41 {

engine::Transform* Fruit::Slice() {
  if (nowNumber < static_cast<int>(pieceTran.size()))
    if (engine::Transform* piece = pieceTran[nowNumber].get())
      if (engine::Rigidbody* body = piece->game_object()->GetComponent<engine::Rigidbody>()) {
        // Must come before the push, since a kinematic body ignores forces.
        body->SetKinematic(false);
        body->AddForce(force, engine::ForceMode::Force);
      }
  ++nowNumber;
  if (nowNumber < static_cast<int>(pieceTran.size())) return pieceTran[nowNumber].get();
  if (KnifeController* c = KnifeController::Instance()) {
    c->SetDone();
    c->StartRoutine(c->ResetFruit());
  }
  return nullptr;
}

}  // namespace Game_41
