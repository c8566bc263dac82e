// ButtonClickVector: slide or turn.
#include "toys/Game_46/button_click_vector.hpp"

#include "platform/scene/transform.hpp"
#include "platform/tween/tween.hpp"
#include "toys/Game_46/gadget_feedback.hpp"

namespace Game_46 {

// A press either slides the object between two local positions or hands it to ClickTurn; isOpen
// picks the slide's end, and isChange blocks presses until the turn's callback clears it.
void ButtonClickVector::Action() {
  if (isChange) return;
  engine::Transform* t = transform();
  if (buttonType == ButtonType::Rotate) {
    isChange = true;
    // Checked again on completion, 0.5 s later, as the component may be gone.
    engine::Ref<ButtonClickVector> self(this);
    ClickTurn(t, audioSource, audioClip, [self] {
      if (ButtonClickVector* b = self.get()) b->isChange = false;
    });
    return;
  }
  const engine::Vec3 to = isOpen ? _destination : _default;
  isOpen = !isOpen;
  engine::AudioClipPtr clip = audioClip;
  engine::tween::LocalMove(t, to, 0.1f).OnComplete([clip] { ClickShared(clip); });
}

void ButtonClickVector::DeAction() {}

}  // namespace Game_46
