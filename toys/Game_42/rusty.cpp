/*
 * Counts the blows on one nail and, at the third, reports to the controller singleton.
 */
#include "toys/Game_42/rusty.hpp"

#include "platform/scene/game_object.hpp"
#include "toys/Game_42/hammer_controller.hpp"

namespace Game_42 {

void Rusty::HammerTap() {
  if (isDone) return;
  if (++numberState == 3) {
    if (HammerController* c = HammerController::Instance()) c->SetNumber(c->Number() + 1);
    if (engine::BoxCollider* box = boxCollider.get()) box->SetEnabled(false);
    isDone = true;
    if (HammerController* c = HammerController::Instance()) c->CheckComplete();
  }
  // CheckComplete only starts the slide, and nails are reset when it ends, so this last push
  // cannot shift a freshly placed nail.
  transform()->SetPosition(transform()->position() + engine::Vec3(0, 0, 1.5f));
}

void Rusty::OnReset(engine::Vec3 pos) {
  if (engine::BoxCollider* box = boxCollider.get()) box->SetEnabled(true);
  isDone = false;
  numberState = 0;
  transform()->SetPosition(pos);
}

}  // namespace Game_42
