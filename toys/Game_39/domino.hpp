// Domino: one tile of the run. Any contact harder than an impulse of 0.1
// clicks and buzzes; the first strike by a ball or another domino counts it
// as fallen until the row is reset.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/component.hpp"

namespace Game_39 {

class Domino : public engine::Component {
  PL_COMPONENT(Domino)

 public:
  /// Struck since the last reset.
  bool isFalling = false;

  /// Records the starting pose.
  void Awake() override;
  /// The strike rule (sound, vibration, count).
  void OnCollisionEnter(const engine::Collision& collision) override;
  /// Back to the starting pose, at rest.
  void OnReset();

  engine::Vec3 start_position() const { return posStart; }

 private:
  engine::Vec3 posStart{0};
  engine::Vec3 eulerAngle{0};

  PL_FIELDS(isFalling, posStart, eulerAngle)
  PL_OPERATIONS(OnReset)
};

}  // namespace Game_39
