// FidgetCube_Gear: a gear wheel of the fidget cube, turned by circling the
// finger around it (see WheelGadget); the turn forces the gear's local y
// angle to 0.
#pragma once

#include "toys/Game_46/wheel_gadget.hpp"

namespace Game_46 {

class FidgetCube_Gear : public WheelGadget {
  PL_COMPONENT(FidgetCube_Gear)

 public:
  /// The gear's centre object; its parent is the gear that turns.
  engine::Ref<engine::Transform> gearTr;

 protected:
  engine::Transform* Center() const override { return gearTr.get(); }
  bool KeepsParentY() const override { return false; }

  PL_FIELDS(gearTr, audioSource, mousePos, wheelAngle, centerPoint, wheelPrevAngle, direction, isCheck, timeSound,
            wheelBeingHeld, wheelReleasedSpeed, maximumSteeringAngle)
  PL_OPERATIONS(Action, DeAction, OnDrag)
};

}  // namespace Game_46
