// SpinBlur: scene content of the pin spinner. A see-through disc turning
// with the pins carries a trail of colour behind each pin; it fades in as
// the piece turns faster, as a fast-spinning toy looks to the eye.
#pragma once

#include "platform/graphics/mesh_renderer.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "toys/Game_70/sensory_pin_controller.hpp"

namespace Game_70 {

class SpinBlur : public engine::Component {
  PL_COMPONENT(SpinBlur)

 public:
  /// The controller whose spin is shown.
  engine::Ref<SensoryPinController> spinner;
  /// The disc of trails (a blended material).
  engine::Ref<engine::MeshRenderer> disc;
  /// Spin (degrees per second) below which no trail shows, and at which the trails are full.
  float startSpeed = 240.0f;
  float fullSpeed = 1200.0f;
  /// Opacity of the trails at full speed.
  float maxOpacity = 0.85f;

  /// Sets the trails' opacity from the spin.
  void LateUpdate() override;

  PL_FIELDS(spinner, disc, startSpeed, fullSpeed, maxOpacity)
};

}  // namespace Game_70
