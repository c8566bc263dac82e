/*
 * Pops balloons along the finger's path and recycles both them and their burst effects. Update
 * splits the movement into samples and PopAt casts a ray for each; a hit hides the balloon, lists
 * it and shows an effect. When the list is as long as the board, Refill shows the balloons again.
 * A PoollingBalloon on the effect hands it back through the controller's singleton.
 */
#include "toys/Game_56/balloon_controller.hpp"

#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/world.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

#include <algorithm>
#include <cmath>

namespace Game_56 {

namespace {
engine::TexturePtr RandomPicture(const std::vector<engine::TexturePtr>& pictures) {
  if (pictures.empty()) return nullptr;
  return pictures[engine::Random::Range(0, static_cast<int>(pictures.size()))];
}
}  // namespace

void BalloonController::Start() {
  for (const auto& r : spriteRenderers)
    if (engine::SpriteRenderer* s = r.get()) s->sprite = RandomPicture(spritesBalloon);
}

void BalloonController::Update() {
  if (!engine::Input::GetMouseButton(0) || !mainCamera) {
    was_down_ = false;
    return;
  }
  const engine::Vec3 m = engine::Input::MousePosition();
  const engine::Vec2 pixel(m.x, m.y);
  // A fresh press starts from its own position, so no path is drawn from where the finger last
  // lifted.
  const engine::Vec2 from = was_down_ ? last_pixel_ : pixel;
  was_down_ = true;
  last_pixel_ = pixel;
  // A 30-pixel move gives 3 steps, at 10, 20 and 30 pixels; the start was sampled last frame. A
  // resting finger still gets one sample.
  const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(pixel - from) / kSweepStep)));
  for (int i = 1; i <= steps; ++i) PopAt(from + (pixel - from) * (static_cast<float>(i) / steps));
}

void BalloonController::PopAt(engine::Vec2 pixel) {
  _ray = mainCamera->ScreenPointToRay({pixel.x, pixel.y, 0});
  if (!engine::Physics::Raycast(_ray, _rangeCheck, _layerCheck, &_raycasthit)) return;
  engine::GameObject* balloon = _raycasthit.collider ? _raycasthit.collider->game_object() : _raycasthit.game_object;
  if (!balloon) return;
  toy_kit::VibrateIfOn();
  toy_kit::PlayIfSoundOn(audioSource.get(), audioClip);
  balloon->SetActive(false);
  balloonPop.emplace_back(balloon);
  if (engine::ParticleSystem* effect = GetPoollingPar(balloon->transform()->position())) {
    effect->game_object()->SetActive(true);
    for (engine::ParticleSystem* ps : effect->game_object()->GetComponentsInChildren<engine::ParticleSystem>()) ps->Play();
    // A new copy gets its return timer here; a reused effect already carries one, restarted by
    // SetActive.
    if (!effect->GetComponent<PoollingBalloon>()) effect->game_object()->AddComponent<PoollingBalloon>();
  }
  if (balloonPop.size() >= spriteRenderers.size()) Refill();
}

void BalloonController::Refill() {
  for (size_t i = 0; !balloonPop.empty(); ++i) {
    // Pictures follow board order and reactivation follows popping order; both lists are used up
    // together, so the mismatch is harmless.
    if (i < spriteRenderers.size())
      if (engine::SpriteRenderer* s = spriteRenderers[i].get()) s->sprite = RandomPicture(spritesBalloon);
    if (engine::GameObject* go = balloonPop.front().get()) go->SetActive(true);
    balloonPop.erase(balloonPop.begin());
  }
}

void BalloonController::AddPoolling(engine::GameObject* obj) {
  if (!obj)
    return;
  if (auto* ps = obj->GetComponent<engine::ParticleSystem>()) _particles.emplace_back(ps);
}

engine::ParticleSystem* BalloonController::GetPoollingPar(engine::Vec3 position) {
  while (!_particles.empty()) {
    engine::ParticleSystem* ps = _particles.front().get();
    _particles.erase(_particles.begin());
    // An effect destroyed while idle is dropped and the next one tried.
    if (!ps) continue;
    ps->transform()->SetPosition(position);
    return ps;
  }
  const engine::ParticleSystem* tpl = _parEffect.get();
  if (!tpl) return nullptr;
  engine::GameObject* copy = engine::Instantiate(tpl->game_object());
  copy->transform()->SetPosition(position);
  copy->transform()->SetRotation(engine::Quat(1, 0, 0, 0));
  return copy->GetComponent<engine::ParticleSystem>();
}

void PoollingBalloon::OnEnable() { Invoke("AddPoolling", kShowSeconds); }

void PoollingBalloon::AddPoolling() {
  if (BalloonController* controller = BalloonController::Instance()) controller->AddPoolling(game_object());
  // Hiding it lets the next SetActive(true) run OnEnable and start the timer again.
  game_object()->SetActive(false);
}

}  // namespace Game_56
