// ButtonVibration: buzz while held.
#include "toys/Game_46/button_vibration.hpp"

#include "toys/Game_46/gadget_feedback.hpp"

namespace Game_46 {

// Action and DeAction only flip isCheck; Update polls it and asks for a vibration while set.
void ButtonVibration::Update() {
  if (isCheck) VibrateIfOn();
}

void ButtonVibration::Action() { isCheck = true; }

void ButtonVibration::DeAction() { isCheck = false; }

}  // namespace Game_46
