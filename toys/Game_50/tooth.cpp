// Tooth. A reset drops a press that is still moving, so a tooth pressed just
// before a new game cannot bite or click in it.
#include "toys/Game_50/tooth.hpp"

#include "platform/scene/transform.hpp"
#include "toys/Game_50/crocodile_controller.hpp"

namespace Game_50 {

void Tooth::Awake() {
  defaultState = transform()->position();
  activeState = defaultState + transform()->forward() * -1.0f;
}

void Tooth::OnClick() {
  engine::Ref<Tooth> self(this);
  press_ = engine::tween::Move(transform(), activeState, 0.25f);
  press_.OnComplete([self] {
    Tooth* t = self.get();
    CrocodileController* c = CrocodileController::Instance();
    if (!t || !c) return;
    if (t->isfalse) c->Bite();
    c->PlayAudioTooth();
  });
}

void Tooth::OnReset(bool isFalse) {
  if (press_.IsActive()) press_.Kill();
  isfalse = isFalse;
  transform()->SetPosition(defaultState);
}

}  // namespace Game_50
