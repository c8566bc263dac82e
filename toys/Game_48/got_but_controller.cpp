// GotButController: steering-wheel turns, sharpening and the fresh pencil.
#include "toys/Game_48/got_but_controller.hpp"

#include "platform/graphics/camera.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/time/time.hpp"
#include "platform/tween/tween.hpp"
#include "toys/toy_kit/toy_feedback.hpp"
#include "toys/wheel_drag/wheel_drag.hpp"

#include <string>

namespace Game_48 {

using engine::Vec2;
using engine::Vec3;

// The press fixes what later drag steps measure against: the pencil's place on screen as centre
// and the finger's angle around it. The centre then stays put for the whole drag; without a pencil
// or main camera the previous one is kept.
void GotButController::OnPointerDown(engine::PointerEventData& data) {
  wheelBeingHeld = true;
  engine::Camera* cam = engine::Camera::main();
  if (pencilTr && cam) {
    const Vec3 s = cam->WorldToScreenPoint(pencilTr->position());
    centerPoint = Vec2(s.x, s.y);
  }
  // Depends on centerPoint, so it follows the update above.
  wheelPrevAngle = wheel_drag::FingerAngle(centerPoint, data.position);
}

void GotButController::OnDrag(engine::PointerEventData& data) { DragStep(data.position); }

void GotButController::OnPointerUp(engine::PointerEventData& data) {
  DragStep(data.position);
  wheelBeingHeld = false;
}

void GotButController::DragStep(Vec2 pointer) {
  // isShatter is true while the pencil can be sharpened; UsedUp clears it until the fresh pencil
  // is in place.
  if (!isShatter) return;
  const wheel_drag::WheelStep step = wheel_drag::Step(centerPoint, pointer, wheelPrevAngle);
  wheelAngle += step.turn;
  if (step.left_half) Sharpen();
  wheelPrevAngle = step.angle;
  if (engine::Transform* holder = pencilTr ? pencilTr->parent() : nullptr)
    holder->SetLocalEulerAngles(Vec3(0, -wheelAngle, 0));
}

float GotButController::PencilHeight() const {
  if (!pencilScale) return 0;
  engine::MeshRenderer* r = pencilScale->game_object()->GetComponentInChildren<engine::MeshRenderer>();
  return r ? r->bounds().size().y : 0;
}

void GotButController::Sharpen() {
  if (par) par->Play();
  if (!pencilScale) return;
  // The height is measured before and after scaling, so the lift is in world units: 6.0 shrinking
  // to 5.88 raises the parent by 0.12. Without a renderer both readings are 0 and nothing moves.
  const float h1 = PencilHeight();
  const Vec3 s = pencilScale->local_scale();
  // At a frame time of 0.02 s, one step takes the scale from 1 to 0.98.
  pencilScale->SetLocalScale(Vec3(1, s.y - engine::Time::DeltaTime(), 1));
  const float h2 = PencilHeight();
  if (engine::Transform* holder = pencilTr ? pencilTr->parent() : nullptr)
    holder->SetPosition(holder->position() + Vec3(0, h1 - h2, 0));
  if (pencilScale->local_scale().y < 0.1f) UsedUp();
}

void GotButController::UsedUp() {
  // Cleared before the tweens start; otherwise further drags would find the scale still under 0.1
  // and count the same stub again.
  isShatter = false;
  ++number;
  if (numberText) numberText->SetText(std::to_string(number));
  engine::Transform* holder = pencilTr ? pencilTr->parent() : nullptr;
  // The tweens can outlive this component, so the callbacks hold a Ref and check it before use.
  engine::Ref<GotButController> self(this);
  if (holder) {
    const Vec3 p = holder->position();
    engine::tween::Move(holder, Vec3(p.x, kDropY, p.z), 0.5f).OnComplete([self] {
      GotButController* c = self.get();
      if (!c) return;
      // Full length returns between the two moves, while the pencil is at kDropY.
      if (c->pencilScale) c->pencilScale->SetLocalScale(Vec3(1));
      engine::Transform* h = c->pencilTr ? c->pencilTr->parent() : nullptr;
      if (!h) {
        c->isShatter = true;
        return;
      }
      const Vec3 at = h->position();
      engine::tween::Move(h, Vec3(at.x, kRestY, at.z), 0.5f).OnComplete([self] {
        if (GotButController* s = self.get()) s->isShatter = true;
      });
    });
  }
  toy_kit::PlayIfSoundOn(audioSource.get(), audioClip);
  // With no parent there is no tween to set the flag again, so sharpening is allowed at once.
  if (!holder) isShatter = true;
}

}  // namespace Game_48
