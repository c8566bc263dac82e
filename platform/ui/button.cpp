/*
 * Pointer clicks and scripted presses share one check before listeners run.
 */
#include "platform/ui/button.hpp"

namespace engine {

void Button::Press() {
  if (!is_active_and_enabled() || !IsInteractable()) return;
  on_click_.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine
