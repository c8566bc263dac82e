// Button: a Selectable that fires on_click when tapped (press and release on
// it without a drag) while interactable. Presses shrink it softly to 0.95.
#pragma once

#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_event.hpp"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
  PL_COMPONENT(Button)

 public:
  Button() { press_scale_ = 0.95f; }

  /// Listeners of the click.
  UiEvent<>& on_click() { return on_click_; }
  /// Fires on_click as a tap would (when interactable); for automation and keyboard shortcuts.
  void Press();

  void OnPointerClick(PointerEventData& data) override;

 private:
  UiEvent<> on_click_;

  PL_FIELDS(interactable_, transition_, colors_, target_graphic_, press_scale_, on_click_)
};

}  // namespace engine
