/*
 * Throws bulbs, turns taps into smashes and recycles both bulbs and glass bursts. A routine
 * started in Awake calls OnSpawn, which takes a bulb from its pool or copies the template; the
 * bulb later hands itself back through Pooling_Add, on expiry or when UserInput smashes it. A
 * smash also takes a burst, which a second routine hides and pools after its time. Objects are
 * hidden before they enter a pool and shown as they leave it.
 */
#include "toys/Game_34/light_bulb_controller.hpp"
#include "toys/toy_kit/object_pool.hpp"

#include "platform/graphics/particle_system.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_34/light_bulb.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

#include <string>

namespace Game_34 {

void LightBulbController::Awake() { StartRoutine(CallOpen()); }

engine::Routine LightBulbController::CallOpen() {
  while (true) {
    co_await engine::WaitForSeconds(kLaunchEvery);
    OnSpawn(engine::Random::Range(0, 2) == 0);
  }
}

void LightBulbController::Pooling_Add(bool _isParticle, engine::GameObject* poolingObject) {
  if (!poolingObject) return;
  (_isParticle ? poolPar : poolObjs).emplace_back(poolingObject);
}

engine::GameObject* LightBulbController::GetPoolObj() {
  if (engine::GameObject* bulb = toy_kit::TakeOldest(poolObjs)) {
    bulb->SetActive(true);
    return bulb;
  }
  const engine::GameObject* tpl = pf_lightBulb.get();
  return tpl ? engine::Instantiate(tpl) : nullptr;
}

engine::GameObject* LightBulbController::GetPoolingObject(engine::Vec3 position) {
  if (engine::GameObject* burst = toy_kit::TakeOldest(poolPar)) {
    burst->transform()->SetPosition(position);
    burst->SetActive(true);
    return burst;
  }
  const engine::GameObject* tpl = pf_parShatter.get();
  if (!tpl) return nullptr;
  engine::GameObject* burst = engine::Instantiate(tpl);
  burst->transform()->SetPosition(position);
  burst->transform()->SetRotation(engine::Quat(1, 0, 0, 0));
  return burst;
}

void LightBulbController::OnSpawn(bool isLeft) {
  engine::Transform* launcher = (isLeft ? leftSpawn : rightSpawn).get();
  // The launcher is checked first: with none set, no bulb leaves the pool, where it would
  // otherwise be active but never thrown.
  engine::GameObject* bulb = launcher ? GetPoolObj() : nullptr;
  if (!bulb) return;
  bulb->transform()->SetPosition(launcher->position());
  if (auto* rb = bulb->GetComponent<engine::Rigidbody>()) {
    // Retire zeroed the velocity, so a reused bulb gets this push from rest, just like a new copy.
    rb->AddForce(launcher->forward() * engine::Random::Range(minSpeed, maxSpeed), engine::ForceMode::Force);
  }
}

void LightBulbController::Update() { UserInput(); }

void LightBulbController::UserInput() {
  if (!engine::Input::GetMouseButtonDown(0) || !mainCamera) return;
  const engine::Ray ray = mainCamera->ScreenPointToRay(engine::Input::MousePosition());
  engine::RaycastHitInfo hit;
  if (!engine::Physics::Raycast(ray, kRayLength, layerCheck, &hit)) return;
  engine::GameObject* go = hit.collider ? hit.collider->game_object() : hit.game_object;
  // Searching the parents lets the collider sit on a child of the bulb.
  LightBulb* bulb = go ? go->GetComponentInParent<LightBulb>() : nullptr;
  if (!bulb) return;
  bulb->Action();

  if (engine::GameObject* burst = GetPoolingObject(hit.point)) {
    for (engine::ParticleSystem* ps : burst->GetComponentsInChildren<engine::ParticleSystem>()) ps->Play();
    StartRoutine(DisableAfterTime(burst));
  }
  // A smash counts even when no burst could be made.
  ++number;
  if (engine::Text* text = numberText.get()) text->SetText(std::to_string(number));

  toy_kit::PlayIfSoundOn(audioSource.get(), audio_Shatter);
  toy_kit::VibrateIfOn();
}

// Holds a Ref across the wait, so a burst destroyed in those 3 s reads as null and is not pooled.
engine::Routine LightBulbController::DisableAfterTime(engine::Ref<engine::GameObject> objectInteractive) {
  co_await engine::WaitForSeconds(kBurstSeconds);
  if (engine::GameObject* burst = objectInteractive.get()) {
    burst->SetActive(false);
    Pooling_Add(true, burst);
  }
}

}  // namespace Game_34
