/*
 * Turns hard knocks into clicks: a collision above kKnockSpeed finds the root's NumberPuzzle,
 * keeps it for later knocks and calls its PlaySound.
 */
#include "toys/Game_27/block_puzzle.hpp"

#include "platform/physics/collider.hpp"
#include "platform/scene/game_object.hpp"

namespace Game_27 {

void BlockPuzzle::OnCollisionEnter(const engine::Collision& collision) {
  if (glm::length(collision.relative_velocity) <= kKnockSpeed) return;
  if (!numberPuzzle) numberPuzzle = transform()->root()->game_object()->GetComponent<NumberPuzzle>();
  if (NumberPuzzle* p = numberPuzzle.get()) p->PlaySound();
}

}  // namespace Game_27
