// PlateDestroy: on every breakable plate. The first collision with an
// object tagged "Destroyer" or "Pickup" plays the smash (sound allowing) and
// shatters the plate through the point where they touched (a little inside
// the plate). Its shards copy it with isDone already set, so they never
// smash again.
#pragma once

#include "platform/scene/component.hpp"

namespace Game_26 {

class PlateDestroy : public engine::Component {
  PL_COMPONENT(PlateDestroy)

 public:
  void OnCollisionEnter(const engine::Collision& collision) override;

  bool is_done() const { return isDone; }

 private:
  bool isDone = false;

  PL_FIELDS(isDone)
};

}  // namespace Game_26
