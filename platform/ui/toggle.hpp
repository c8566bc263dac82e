// Toggle: a Selectable switch that flips is_on when tapped and shows its
// `graphic` (a check mark) only while on; on_value_changed gets the new state.
#pragma once

#include "platform/scene/ref.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_event.hpp"

namespace engine {

class Toggle final : public Selectable, public IPointerClickHandler {
  PL_COMPONENT(Toggle)

 public:
  bool is_on() const { return is_on_; }
  /// Sets the state; fires on_value_changed when it changes.
  void SetIsOn(bool on);
  /// Sets the state without firing.
  void SetIsOnWithoutNotify(bool on);
  /// Shown while on (its alpha is driven), e.g. the check mark.
  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* g);
  UiEvent<bool>& on_value_changed() { return on_value_changed_; }

  void OnPointerClick(PointerEventData& data) override;
  void OnEnable() override;

 private:
  void ShowGraphic();

  bool is_on_ = true;
  Ref<Graphic> graphic_;
  UiEvent<bool> on_value_changed_;

  PL_FIELDS(interactable_, transition_, colors_, target_graphic_, is_on_, graphic_, on_value_changed_)
};

}  // namespace engine
