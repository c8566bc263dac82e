// RefillTip: scene content of the pen. The refill's writing point rides
// with the button, as the cam inside a real pen pushes it: fully in while
// the button is up, out by `travel` while it is pressed in.
#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

namespace Game_36 {

class RefillTip : public engine::Component {
  PL_COMPONENT(RefillTip)

 public:
  /// The pen's button.
  engine::Ref<engine::Transform> button;
  /// World heights of the button up (tip in) and pressed (tip out).
  float buttonUp = 6.75f;
  float buttonDown = 6.05f;
  /// Local height of the point when in, and how far it comes out.
  float restY = 0;
  float travel = 0.5f;

  /// Places the point from the button's height.
  void LateUpdate() override;

  PL_FIELDS(button, buttonUp, buttonDown, restY, travel)
};

}  // namespace Game_36
