// GearTrain: the driving gear sets the others.
#include "toys/Game_46/gear_train.hpp"

namespace Game_46 {

// The first gear in list order whose angle differs from its stored one drives the rest for this
// frame, and a change on a later gear is overwritten.
void GearTrain::LateUpdate() {
  lastAngles.resize(gears.size(), 0.0f);
  for (size_t i = 0; i < gears.size(); ++i) {
    FidgetCube_Gear* driver = gears[i].get();
    if (!driver || driver->wheelAngle == lastAngles[i]) continue;
    for (size_t j = 0; j < gears.size(); ++j) {
      if (FidgetCube_Gear* g = gears[j].get(); g && j != i) {
        g->wheelAngle = driver->wheelAngle;
        g->ApplyAngle();
      }
    }
    break;
  }
  // Stored after the copy, so driven gears don't count as changed next frame.
  for (size_t i = 0; i < gears.size(); ++i)
    if (FidgetCube_Gear* g = gears[i].get()) lastAngles[i] = g->wheelAngle;
}

}  // namespace Game_46
