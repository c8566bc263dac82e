// PenControl: the click.
#include "toys/Game_36/pen_control.hpp"

#include "platform/input/input.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/event_system.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

#include <string>

namespace Game_36 {

void PenControl::Update() {
  // isChange holds from the tap until the move completes, so two moves never compete for the
  // button.
  if (engine::Input::GetMouseButtonDown(0) && !isChange && !engine::EventSystem::IsPointerOverGameObject()) Click();
}

void PenControl::Click() {
  // Must precede setting isChange: without a button no move would complete to clear it again.
  if (!tran) return;
  isChange = true;
  const bool wasOpen = isOpen;
  // The move can outlive the pen; the Ref then yields null and the callback leaves.
  engine::Ref<PenControl> self(this);
  engine::tween::Move(tran.get(), wasOpen ? kClosedButton : kOpenButton, 0.1f).OnComplete([self, wasOpen] {
    PenControl* pen = self.get();
    if (!pen) return;
    if (wasOpen) {
      pen->isOpen = false;
    } else {
      ++pen->number;
      if (pen->_txtNumber) pen->_txtNumber->SetText(std::to_string(pen->number));
      pen->isOpen = true;
    }
    pen->isChange = false;
  });
  toy_kit::PlayIfSoundOn(_audioSource.get(), audioClip);
  toy_kit::VibrateIfOn();
}

}  // namespace Game_36
