#include "toys/Game_34/light_bulb.hpp"

#include "platform/scene/game_object.hpp"
#include "toys/Game_34/light_bulb_controller.hpp"

namespace Game_34 {

void LightBulb::Awake() { rigidbody = GetComponent<engine::Rigidbody>(); }

void LightBulb::OnEnable() { nowIE = StartRoutine(CallDisable()); }

engine::Routine LightBulb::CallDisable() {
  co_await engine::WaitForSeconds(kLifetime);
  Retire();
}

void LightBulb::Action() {
  // Deactivating stops the expiry too; stopping it first keeps the order plain.
  if (nowIE) StopRoutine(nowIE);
  nowIE = {};
  Retire();
}

void LightBulb::Retire() {
  if (!game_object()->active_self()) return;  // already pooled: a second call must not pool it twice
  if (engine::Rigidbody* rb = rigidbody.get()) {
    rb->SetVelocity(engine::Vec3(0));
  }
  game_object()->SetActive(false);
  if (LightBulbController* controller = LightBulbController::Instance()) controller->Pooling_Add(false, game_object());
}

}  // namespace Game_34
