// ButtonClick: slide or turn.
#include "toys/Game_46/button_click.hpp"

#include "platform/scene/transform.hpp"
#include "platform/tween/tween.hpp"
#include "toys/Game_46/gadget_feedback.hpp"

namespace Game_46 {

void ButtonClick::Action() {
  if (isChange) return;
  engine::Transform* t = transform();
  if (buttonType == ButtonType::Rotate) {
    isChange = true;
    engine::Ref<ButtonClick> self(this);
    ClickTurn(t, audioSource, audioClip, [self] {
      if (ButtonClick* b = self.get()) b->isChange = false;
    });
    return;
  }
  const engine::Vec3 p = t->local_position();
  const float x = isOpen ? _default : _destination;
  // Flipped at the press, not on arrival, so a press during a slide heads for the opposite end:
  // first -1.35, then -1.414882.
  isOpen = !isOpen;
  // The callback holds its own clip pointer and does not touch this component when the slide ends.
  engine::AudioClipPtr clip = audioClip;
  engine::tween::LocalMove(t, engine::Vec3(x, p.y, p.z), 0.1f).OnComplete([clip] { ClickShared(clip); });
}

void ButtonClick::DeAction() {}

}  // namespace Game_46
