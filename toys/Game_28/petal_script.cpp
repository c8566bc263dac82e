/*
 * Remembers a petal's pose in Start and restores it in OnReset, which also freezes the body and
 * marks the petal as unplucked; OnReset therefore relies on Start having run.
 */
#include "toys/Game_28/petal_script.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/scene/transform.hpp"

namespace Game_28 {

void PetalScript::Start() {
  posStart = transform()->position();
  quaternionStart = transform()->rotation();
  rigid = game_object()->GetComponent<engine::Rigidbody>();
}

void PetalScript::OnReset() {
  transform()->SetRotation(quaternionStart);
  transform()->SetPosition(posStart);
  if (engine::Rigidbody* body = rigid.get()) {
    body->SetKinematic(true);
    body->SetUseGravity(false);
    body->SetVelocity(engine::Vec3(0));
    body->SetAngularVelocity(engine::Vec3(0));
  }
  isDefault = true;
}

}  // namespace Game_28
