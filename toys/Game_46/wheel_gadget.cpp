// WheelGadget: press, drag, release and the rolling sound.
#include "toys/Game_46/wheel_gadget.hpp"

#include "platform/graphics/camera.hpp"
#include "platform/input/input.hpp"
#include "platform/time/time.hpp"
#include "toys/Game_46/gadget_feedback.hpp"
#include "toys/wheel_drag/wheel_drag.hpp"

namespace Game_46 {

using engine::Vec2;
using engine::Vec3;

namespace {
// Turns the circling of a finger into a wheel angle and keeps the rolling sound in step with it.
// Action stores the centre and the starting finger angle, Update repeats OnDrag while the wheel is
// held, and DeAction clears the flag before a last step. Each step measures from wheelPrevAngle,
// which the step before it left behind, so Action has to come first.
Vec2 Pointer() {
  const Vec3 p = engine::Input::MousePosition();
  return Vec2(p.x, p.y);
}
}  // namespace

void WheelGadget::Update() {
  if (isCheck) {
    OnDrag();
  } else if (audioSource && audioSource->is_playing()) {
    audioSource->Pause();
  }
}

void WheelGadget::Action() {
  isCheck = true;
  engine::Camera* cam = engine::Camera::main();
  if (engine::Transform* c = Center(); c && cam) {
    const Vec3 s = cam->WorldToScreenPoint(c->position());
    centerPoint = Vec2(s.x, s.y);
  }
  // Starts from the finger's present angle, so the place where the wheel is touched adds no turn
  // by itself.
  wheelPrevAngle = wheel_drag::FingerAngle(centerPoint, Pointer());
}

void WheelGadget::DeAction() {
  isCheck = false;
  OnDrag();
}

void WheelGadget::ApplyAngle() {
  engine::Transform* c = Center();
  engine::Transform* wheel = c ? c->parent() : nullptr;
  if (!wheel) return;
  const Vec3 e = wheel->local_euler_angles();
  wheel->SetLocalEulerAngles(Vec3(e.x, KeepsParentY() ? e.y : 0.0f, -wheelAngle * static_cast<float>(direction)));
}

void WheelGadget::OnDrag() {
  const Vec2 p = Pointer();
  const wheel_drag::WheelStep step = wheel_drag::Step(centerPoint, p, wheelPrevAngle);
  wheelAngle += step.turn;
  ApplyAngle();
  if (p != mousePos) {
    // Movement refills the countdown, so a frame or two without movement doesn't cut the sound.
    timeSound = 0.1f;
    if (SoundOn() && audioSource && !audioSource->is_playing()) audioSource->Play();
  } else {
    if (timeSound > 0) timeSound -= engine::Time::DeltaTime();
    if (SoundOn() && audioSource && audioSource->is_playing() && timeSound <= 0) audioSource->Pause();
  }
  wheelPrevAngle = step.angle;
  mousePos = p;
}

}  // namespace Game_46
