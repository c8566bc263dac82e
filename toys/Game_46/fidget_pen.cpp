// FidgetPen: move and click.
#include "toys/Game_46/fidget_pen.hpp"

#include "platform/scene/transform.hpp"
#include "platform/tween/tween.hpp"
#include "toys/Game_46/gadget_feedback.hpp"

namespace Game_46 {

// isOpen flips before the tween ends, so a quick second press heads back at once; the click waits
// for arrival, where self is checked again.
void FidgetPen::Action() {
  const engine::Vec3 to = isOpen ? posEnd : posStart;
  isOpen = !isOpen;
  engine::Ref<FidgetPen> self(this);
  engine::tween::LocalMove(transform(), to, 0.1f).OnComplete([self] {
    if (FidgetPen* pen = self.get()) toy_kit::PlayIfSoundOn(pen->audioSource.get(), pen->audioClip);
  });
}

void FidgetPen::DeAction() {}

}  // namespace Game_46
