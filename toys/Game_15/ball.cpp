/*
 * Passes pushes and impacts between one ball's 2D body and the controller at the top of its
 * hierarchy; Awake caches both, and the other handlers skip their work when a reference is empty.
 */
#include "toys/Game_15/ball.hpp"

#include "platform/scene/game_object.hpp"
#include "toys/Game_15/ball_controller.hpp"

#include <glm/geometric.hpp>

namespace Game_15 {

void Ball::Awake() {
  _rigid = GetComponent<engine::Rigidbody2D>();
  gameobj = game_object();
  // Climbs to the topmost parent, so a ball may sit at any depth below the controller's object.
  engine::Transform* root = transform();
  while (root->parent()) root = root->parent();
  ballController = root->game_object()->GetComponent<BallController>();
}

void Ball::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (glm::length(collision.relative_velocity) <= 5.0f) return;
  if (BallController* c = ballController.get()) c->OnCollisionEffect();
}

void Ball::AddFore(engine::Vec3 force) {
  if (engine::Rigidbody2D* body = _rigid.get()) body->AddForce({force.x, force.y}, engine::ForceMode::Force);
}

void Ball::OnHit() { game_object()->SetActive(false); }

void Ball::OnReset() { game_object()->SetActive(true); }

}  // namespace Game_15
