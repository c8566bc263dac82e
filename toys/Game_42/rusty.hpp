// Rusty: one nail of the hammering toy. Three blows drive it 1.5 units into
// the board each; the third counts it, switches its collider off and asks
// the controller whether the board is finished.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

namespace Game_42 {

class Rusty : public engine::Component {
  PL_COMPONENT(Rusty)

 public:
  /// The nail's collider; disabled once the nail is done.
  engine::Ref<engine::BoxCollider> boxCollider;
  /// The nail has been driven in.
  bool isDone = false;

  /// One blow on this nail (nothing once done).
  void HammerTap();
  /// Puts the nail back at world position `pos`, fresh.
  void OnReset(engine::Vec3 pos);

  int blows() const { return numberState; }

 private:
  int numberState = 0;

  PL_FIELDS(boxCollider, isDone, numberState)
  PL_OPERATIONS(HammerTap)
};

}  // namespace Game_42
