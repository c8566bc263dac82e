// NubCuller: a nub's swelling sphere is drawn only while it is big enough to
// show out of the bump it sits in. At rest every nub is a speck deep inside
// its bump, and drawing the 260 hidden spheres cost more than the ball.
#pragma once

#include "platform/graphics/mesh_renderer.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

#include <vector>

namespace Game_58 {

class NubCuller : public engine::Component {
  PL_COMPONENT(NubCuller)

 public:
  /// The nubs' renderers.
  std::vector<engine::Ref<engine::MeshRenderer>> nubs;
  /// A nub whose largest local scale axis is below this is hidden inside its bump.
  float hiddenBelow = 0.0f;

  /// After the frame's scaling and tweens: enables each nub's renderer by its scale.
  void LateUpdate() override;

  PL_FIELDS(nubs, hiddenBelow)
};

}  // namespace Game_58
