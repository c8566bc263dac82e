// PetalScript: one petal of the flower. It sits on the flower (kinematic, no
// gravity) until plucked, then falls; OnReset puts it back where it started.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

namespace Game_28 {

class PetalScript final : public engine::Component {
  PL_COMPONENT(PetalScript)

 public:
  /// Records the start pose and the rigid body.
  void Start() override;
  /// Back on the flower: start pose, kinematic without gravity, on the flower again.
  void OnReset();

  /// The petal sits on the flower.
  bool IsDefault() const { return isDefault; }
  void SetIsDefault(bool value) { isDefault = value; }
  engine::Rigidbody* rigid_body() const { return rigid.get(); }
  engine::Vec3 start_position() const { return posStart; }

 private:
  engine::Vec3 posStart{0};
  engine::Quat quaternionStart{1, 0, 0, 0};
  bool isDefault = true;
  engine::Ref<engine::Rigidbody> rigid;

  PL_FIELDS(posStart, quaternionStart, isDefault, rigid)
  PL_OPERATIONS(OnReset)
};

}  // namespace Game_28
