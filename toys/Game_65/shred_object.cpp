/*
 * Turns trigger contacts into a shattering and starts the end of the cycle. The stay and exit
 * callbacks keep isMiddle current, and the enter callback acts on the blades only while it is set,
 * so an object must be in the zone before it meets a blade.
 */
#include "toys/Game_65/shred_object.hpp"

#include "platform/physics/collider.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/time/time.hpp"
#include "toys/Game_65/shredding_controller.hpp"
#include "toys/shatter/shatter_messages.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

namespace Game_65 {

void ShredObject::OnTriggerStay(engine::Collider* other) {
  if (other && other->game_object()->CompareTag("Player")) isMiddle = true;
}

void ShredObject::OnTriggerExit(engine::Collider* other) {
  // On its way to the holding point an object passes through the top of the zone, so the flag has
  // to fall again when it leaves.
  if (other && other->game_object()->CompareTag("Player")) isMiddle = false;
}

void ShredObject::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->game_object()->CompareTag("Tool") || !isMiddle) return;
  shatter::SendShatter(game_object(), other->transform()->position());
  ShreddingController* c = ShreddingController::Instance();
  if (!c || c->IsReset) return;
  c->PlaySoundEffect(_clipDemolition);
  toy_kit::VibrateIfOn();
  // Set before the routine starts, so contact with the second roller cannot schedule another
  // reset.
  c->IsReset = true;
  c->StartRoutine(c->ResetAfterTime(5.0f, c->_currentParent));
}

void ShredRotate::Start() { thisTrans = transform(); }

void ShredRotate::Update() {
  if (thisTrans) thisTrans->Rotate(engine::Vec3(1, 0, 0), _speed * engine::Time::DeltaTime(), engine::Space::Self);
}

}  // namespace Game_65
