// GearTrain: scene content of the fidget cube's gear face. Its gears mesh,
// so turning one turns the others: after the frame's steps, the gear whose
// angle changed drives every other gear to the same angle, each turning by
// its own `direction` (neighbours have opposite directions).
#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "toys/Game_46/fidget_cube_gear.hpp"

#include <vector>

namespace Game_46 {

class GearTrain : public engine::Component {
  PL_COMPONENT(GearTrain)

 public:
  /// The meshing gears, in any order.
  std::vector<engine::Ref<FidgetCube_Gear>> gears;

  /// Copies the driving gear's angle to the others.
  void LateUpdate() override;

 private:
  std::vector<float> lastAngles;

  PL_FIELDS(gears, lastAngles)
};

}  // namespace Game_46
