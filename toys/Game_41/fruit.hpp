// Fruit: one pre-cut fruit of the knife toy. Its slices, in cutting order,
// each carry a body held kinematic until cut; a cut releases the slice and
// pushes it once, and the last cut hands the fruit back to the controller.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

#include <vector>

namespace Game_41 {

class Fruit : public engine::Component {
  PL_COMPONENT(Fruit)

 public:
  /// The slices in cutting order.
  std::vector<engine::Ref<engine::Transform>> pieceTran;
  /// Push given to each slice at its cut (continuous force over one physics step).
  engine::Vec3 force{0};

  /// Cuts the current slice; returns the next one, or null when the fruit is finished
  /// (which sets the controller's isDone and starts its fruit change).
  engine::Transform* Slice();

  int now_number() const { return nowNumber; }

 private:
  int nowNumber = 0;

  PL_FIELDS(pieceTran, nowNumber, force)
};

}  // namespace Game_41
