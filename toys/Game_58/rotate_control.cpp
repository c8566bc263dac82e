// RotateControl: pointer events to rotation steps.
#include "toys/Game_58/rotate_control.hpp"

namespace Game_58 {

void RotateControl::OnPointerDown(engine::PointerEventData& data) {
  DiseaseBallToyController* c = controller.get();
  if (!c) return;
  // Must precede the step, which measures its movement from posStart; a stale value would turn the
  // toy on the press itself.
  c->posStart = engine::Vec3(data.position, 0);
  c->ControlFixget();
}

void RotateControl::OnInitializePotentialDrag(engine::PointerEventData& data) { data.use_drag_threshold = false; }

void RotateControl::OnDrag(engine::PointerEventData&) {
  if (DiseaseBallToyController* c = controller.get()) c->ControlFixget();
}

// The same call as a drag: ControlFixget reads the button state itself and on release clears
// isRotate.
void RotateControl::OnPointerUp(engine::PointerEventData&) {
  if (DiseaseBallToyController* c = controller.get()) c->ControlFixget();
}

}  // namespace Game_58
