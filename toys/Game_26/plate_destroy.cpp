#include "toys/Game_26/plate_destroy.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/game_object.hpp"
#include "toys/Game_26/drag_plate.hpp"
#include "toys/shatter/shatter_messages.hpp"

namespace Game_26 {

void PlateDestroy::OnCollisionEnter(const engine::Collision& collision) {
  const engine::GameObject* other = collision.game_object;
  if (!other || !(other->CompareTag("Destroyer") || other->CompareTag("Pickup")) || isDone) return;
  isDone = true;
  if (GameSettingMgr* settings = GameSettingMgr::Instance(); settings && settings->IsSoundOn())
    if (DragPlate* thrower = DragPlate::Instance()) thrower->PlaySound();
  // Planes through the other object's origin (a wall's middle, metres away) mostly miss a plate and leave it
  // whole; they go through where the plate touched it instead, a little inside the plate.
  engine::Vec3 point = other->transform()->position();
  if (!collision.contacts.empty()) point = glm::mix(collision.contacts.front().point, transform()->position(), 0.25f);
  shatter::SendShatter(game_object(), point);
}

}  // namespace Game_26
