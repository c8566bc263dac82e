// ObjDrag: one paper ball. While active it runs its vanish routine (4 s,
// then a 0.5 s shrink back into the pool); landing in the bin's trigger
// (tagged "Item") stops the routine and reports the landing once.
#pragma once

#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

namespace Game_33 {

class ObjDrag : public engine::Component {
  PL_COMPONENT(ObjDrag)

 public:
  /// Takes the body.
  void Awake() override;
  /// Starts the vanish routine.
  void OnEnable() override;
  /// Clears the landed flag.
  void OnDisable() override;
  /// A landing in the bin.
  void OnTriggerEnter(engine::Collider* other) override;

  bool landed() const { return isOn; }
  engine::Rigidbody* body() const { return rigidbody.get(); }

 private:
  engine::Routine Vanish();

  engine::Ref<engine::Rigidbody> rigidbody;
  engine::RoutineHandle vanish;
  bool isOn = false;

  PL_FIELDS(rigidbody, vanish, isOn)
};

}  // namespace Game_33
