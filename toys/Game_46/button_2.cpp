// Button_2: snap and click.
#include "toys/Game_46/button_2.hpp"

#include "platform/scene/transform.hpp"
#include "toys/Game_46/gadget_feedback.hpp"

namespace Game_46 {

// The angles change at once, without a tween, so a press never meets a half-turned rocker and no
// lock is needed.
void Button_2::Action() {
  if (isOpen) {
    isOpen = false;
    transform()->SetLocalEulerAngles(stateClose);
    ClickShared(audioClip);
  } else {
    isOpen = true;
    transform()->SetLocalEulerAngles(stateOpen);
    ClickShared(audioClip1 ? audioClip1 : audioClip);
  }
}

void Button_2::DeAction() {}

}  // namespace Game_46
