// ButtonRotate: the fidget cube's dial, a wheel turned by circling the
// finger around it (see WheelGadget); the turn keeps the dial's tilt.
#pragma once

#include "toys/Game_46/wheel_gadget.hpp"

namespace Game_46 {

class ButtonRotate : public WheelGadget {
  PL_COMPONENT(ButtonRotate)

 public:
  /// The dial's centre object; its parent is the part that turns.
  engine::Ref<engine::Transform> pencilTr;

 protected:
  engine::Transform* Center() const override { return pencilTr.get(); }
  bool KeepsParentY() const override { return true; }

  PL_FIELDS(pencilTr, audioSource, mousePos, wheelAngle, centerPoint, wheelPrevAngle, direction, isCheck, timeSound,
            wheelBeingHeld, wheelReleasedSpeed, maximumSteeringAngle)
  PL_OPERATIONS(Action, DeAction, OnDrag)
};

}  // namespace Game_46
