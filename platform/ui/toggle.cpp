/*
 * Flips a boolean on click and shows it through the tint alpha of a linked graphic, leaving hover
 * and press visuals to Selectable.
 */
#include "platform/ui/toggle.hpp"

#include "platform/ui/graphic.hpp"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == is_on_) return;
  is_on_ = on;
  // Shown before the event, so listeners find the graphic up to date.
  ShowGraphic();
  on_value_changed_.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  is_on_ = on;
  ShowGraphic();
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.get()) {
    Color t = g->tint();
    t.a = is_on_ ? 1.0f : 0.0f;
    g->SetTint(t);
  }
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (is_active_and_enabled() && IsInteractable()) SetIsOn(!is_on_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

}  // namespace engine
