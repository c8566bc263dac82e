/*
 * Carries one ball from its throw to its end: enabling it starts a timed shrink into
 * DragController's pool, and a first "Item" trigger hit stops that routine and hands the ball to
 * the controller.
 */
#include "toys/Game_33/obj_drag.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/tween/tween.hpp"
#include "toys/Game_33/drag_controller.hpp"

namespace Game_33 {

void ObjDrag::Awake() { rigidbody = GetComponent<engine::Rigidbody>(); }

void ObjDrag::OnEnable() { vanish = StartRoutine(Vanish()); }

void ObjDrag::OnDisable() { isOn = false; }

engine::Routine ObjDrag::Vanish() {
  co_await engine::WaitForSeconds(4.0f);
  // The tween's callback runs after this routine has ended, so it holds a Ref and checks it
  // instead of using this.
  engine::Ref<ObjDrag> self(this);
  engine::tween::Scale(transform(), 0.0f, 0.5f).OnComplete([self] {
    ObjDrag* ball = self.get();
    if (!ball) return;
    if (engine::Rigidbody* body = ball->rigidbody.get()) body->SetVelocity(engine::Vec3(0));
    ball->game_object()->SetActive(false);
    if (DragController* c = DragController::Instance()) c->AddPool(ball->game_object());
  });
}

void ObjDrag::OnTriggerEnter(engine::Collider* other) {
  if (isOn || !other || !other->game_object()->CompareTag("Item")) return;
  isOn = true;
  StopRoutine(vanish);
  if (DragController* c = DragController::Instance()) {
    // Listed before the event fires, so listeners already find this ball in the list.
    c->listObjDrag.emplace_back(transform());
    c->E_OnDragTrue.Invoke();
  }
}

}  // namespace Game_33
