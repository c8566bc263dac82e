// LightBulb: one thrown bulb. Each time it becomes active it starts its 4 s
// expiry; expiring or being smashed (Action) stops the bulb, hides it and
// hands it back to the controller's bulb pool, exactly once per flight.
#pragma once

#include "platform/physics/rigidbody.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

namespace Game_34 {

class LightBulb : public engine::Component {
  PL_COMPONENT(LightBulb)

 public:
  /// Seconds a bulb flies before it is pooled untapped.
  static constexpr float kLifetime = 4.0f;

  /// Takes the bulb's own physics body.
  void Awake() override;
  /// Starts the expiry routine (every activation).
  void OnEnable() override;

  /// Smashes the bulb: stops the expiry, zeroes its velocity, hides it and pools it.
  void Action();
  /// The expiry routine: waits kLifetime, then pools the bulb.
  engine::Routine CallDisable();

  engine::Rigidbody* body() const { return rigidbody.get(); }

 private:
  void Retire();

  engine::Ref<engine::Rigidbody> rigidbody;
  engine::RoutineHandle nowIE;

  PL_FIELDS(rigidbody, nowIE)
  PL_OPERATIONS(Action)
};

}  // namespace Game_34
