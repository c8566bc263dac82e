// BuzzerPress: cap and hum.
#include "toys/Game_46/buzzer_press.hpp"

#include "platform/tween/tween.hpp"
#include "toys/Game_46/gadget_feedback.hpp"

namespace Game_46 {

// Action and DeAction pair up through pressed, so a repeat of either does nothing.
void BuzzerPress::Action() {
  if (pressed) return;
  pressed = true;
  if (audioSource && SoundOn()) audioSource->Play();
  if (!cap) return;
  // Read once: a later press may catch the cap still rising, and that height must not become the
  // rest.
  if (!hasRest) {
    restZ = cap->local_position().z;
    hasRest = true;
  }
  engine::tween::LocalMoveAxis(cap.get(), 2, restZ + depth, 0.06f);
}

void BuzzerPress::DeAction() {
  if (!pressed) return;
  pressed = false;
  if (audioSource) audioSource->Stop();
  if (cap && hasRest) engine::tween::LocalMoveAxis(cap.get(), 2, restZ, 0.08f);
}

}  // namespace Game_46
