// Domino: the strike rule and the reset. The reset also stops the tile's
// body: a domino still toppling when the row stands up would otherwise keep
// its spin and fall again untouched.
#include "toys/Game_39/domino.hpp"

#include "platform/physics/rigidbody.hpp"
#include "platform/scene/game_object.hpp"
#include "toys/Game_39/domino_controller.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

#include <glm/geometric.hpp>

namespace Game_39 {

void Domino::Awake() {
  posStart = transform()->position();
  eulerAngle = transform()->euler_angles();
}

void Domino::OnCollisionEnter(const engine::Collision& collision) {
  DominoController* c = DominoController::Instance();
  if (!c) return;
  if (glm::length(collision.impulse) > 0.1f) {
    toy_kit::PlayIfSoundOn(c->audioSource.get(), c->audioClip);
    toy_kit::VibrateIfOn();
  }
  if (isFalling || !collision.game_object || !collision.game_object->CompareTag("Item")) return;
  isFalling = true;
  if (--c->NumberDomino <= 0) c->OnReset();
}

void Domino::OnReset() {
  transform()->SetEulerAngles(eulerAngle);
  transform()->SetPosition(posStart);
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
    body->SetVelocity(engine::Vec3(0));
    body->SetAngularVelocity(engine::Vec3(0));
  }
  isFalling = false;
}

}  // namespace Game_39
