/*
 * Hands the work to the slicing controller: the CallSetUp routine is started on that controller,
 * so its wait does not run on this box.
 */
#include "toys/Game_66/box_checking.hpp"

#include "platform/physics/collider.hpp"
#include "platform/scene/game_object.hpp"
#include "toys/Game_66/asmr_slicing_controller.hpp"

namespace Game_66 {

void BoxChecking::OnTriggerExit(engine::Collider* other) {
  if (!other || !other->game_object()->CompareTag("Item") || !other->transform()->parent()) return;
  if (AsmrSlicingController* c = AsmrSlicingController::Instance()) c->StartRoutine(c->CallSetUp());
}

}  // namespace Game_66
