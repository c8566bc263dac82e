/*
 * Steps a fish along its own facing every frame, so a change of yaw alone reverses its course, and
 * OnSetup has to run before each reuse because it clears the tap flag and the tripled speed.
 */
#include "toys/Game_59/fish.hpp"

#include "platform/random/random.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/time/time.hpp"
#include "toys/Game_59/aquarium_controller.hpp"

#include <cmath>

namespace Game_59 {

void Fish::OnSetup(float posX) {
  _speed = engine::Random::Range(0.01f, 0.02f);
  isClick = false;
  if (!tran) tran = transform();
  tran->SetEulerAngles(posX < 0 ? engine::Vec3(0, 180, 0) : engine::Vec3(0));
}

void Fish::OnInteractive() {
  if (isClick) return;
  _speed *= 3;
  engine::Transform* t = transform();
  const float yaw = t->euler_angles().y;
  // The 10 degree margin absorbs rounding in the yaw read back: 179.9 still counts as 180 and
  // turns to 0.
  t->SetEulerAngles({0, std::abs(yaw - 180) < 10 ? 0.0f : 180.0f, 0});
  isClick = true;
}

void Fish::OnMove() {
  engine::Transform* t = transform();
  t->SetPosition(t->position() + t->rotation() * engine::Vec3(-1, 0, 0) * (static_cast<float>(_direction) * _speed));
}

void Fish::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->game_object()->CompareTag("Hole")) return;
  if (AquariumController* c = AquariumController::Instance()) c->AddPooling(game_object());
}

void FinWiggle::Update() {
  phase += engine::Time::DeltaTime() * rate;
  // Dropping a whole cycle leaves the sine unbroken and keeps phase small.
  if (phase > 1) phase -= 1;
  transform()->SetLocalEulerAngles(axis * (amplitude * std::sin(phase * 6.2831853f)));
}

}  // namespace Game_59
