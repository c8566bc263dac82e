// Ball: one ball of the table. It takes the tilt push from the controller
// and asks it for a knock sound when it meets something faster than 5 units
// per second. HoleController marks the tray's decorative holes and has no
// behaviour.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

namespace Game_15 {

class BallController;

class Ball : public engine::Component {
  PL_COMPONENT(Ball)

 public:
  /// Takes its body, its object and the controller on the root of its hierarchy.
  void Awake() override;
  /// The knock rule.
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  /// Pushes the body with (force.x, force.y), continuous over one physics step.
  void AddFore(engine::Vec3 force);
  /// Hides the ball.
  void OnHit();
  /// Shows the ball again.
  void OnReset();

  engine::Rigidbody2D* body() const { return _rigid.get(); }

 private:
  engine::Ref<engine::Rigidbody2D> _rigid;
  engine::Ref<engine::GameObject> gameobj;
  engine::Ref<BallController> ballController;

  PL_FIELDS(_rigid, gameobj, ballController)
  PL_OPERATIONS(OnHit, OnReset)
};

class HoleController : public engine::Component {
  PL_COMPONENT(HoleController)
};

}  // namespace Game_15
