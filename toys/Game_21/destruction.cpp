/*
 * Takes one breakable object from intact to removed. Start can arm a timed burst; the timer, a
 * collision or a message sent by name all lead to Crushing, where crushed_ lets only the first
 * through. That burst swaps the model for its chunks, pushes them, lowers the controller's count
 * and, if DestroyAftertime is set, schedules DestructObject.
 */
#include "toys/Game_21/destruction.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/world.hpp"
#include "platform/tween/tween.hpp"
#include "toys/Game_21/broken_controller.hpp"

#include <algorithm>

namespace Game_21 {

void destruction::Start() {
  if (AutoDestroy) Invoke("Crushing", AutoDestTime);
  if (auto* audio = GetComponent<engine::AudioSource>()) {
    audio->SetPitch(engine::Random::Range(0.7f, 1.1f));
    mute_.Follow({engine::Ref<engine::AudioSource>(audio)});
  }
  for (const auto& obj : HidingObjs)
    if (engine::GameObject* go = obj.get()) go->SetActive(true);
}

void destruction::OnCollisionEnter(const engine::Collision& collision) {
  const engine::GameObject* other = collision.game_object;
  if (other && (other->CompareTag("Destroyer") || other->CompareTag("Pickup"))) Crushing();
}

void destruction::Crushing() {
  // A tap just before the automatic burst, or two bumps, must not burst (and count) twice.
  if (crushed_) return;
  crushed_ = true;
  CancelInvoke("Crushing");
  for (const auto& obj : HidingObjs)
    if (engine::GameObject* go = obj.get()) go->SetActive(false);
  if (engine::GameObject* fx = FX.get()) fx->SetActive(true);
  if (auto* audio = GetComponent<engine::AudioSource>())
    if (GameSettingMgr* settings = GameSettingMgr::Instance(); settings && settings->IsSoundOn()) audio->Play();
  // Single components are switched off rather than the whole object, which must stay active for
  // its child chunks to show and its audio source to play.
  if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
  // Kinematic, so gravity no longer moves the body now that its collider is off.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
  for (const auto& chunk : Chunks) {
    engine::GameObject* go = chunk.get();
    if (!go) continue;
    go->SetActive(true);
    auto* body = go->GetComponent<engine::Rigidbody>();
    if (!body) continue;
    body->AddRelativeForce({0, 0, -ExplosionForce}, engine::ForceMode::Force);
    // With ChunksRotation at 20 the torque lies between -100 and 100; the x axis below gets its
    // own draw, so chunks tumble differently.
    body->AddRelativeTorque({0, 0, -ChunksRotation * engine::Random::Range(-5.0f, 5.0f)}, engine::ForceMode::Force);
    body->AddRelativeTorque({-ChunksRotation * engine::Random::Range(-5.0f, 5.0f), 0, 0}, engine::ForceMode::Force);
  }
  if (DestroyAftertime) {
    Invoke("DestructObject", time);
    // The chunks shrink away over the last moments instead of vanishing at once.
    const float shrink = std::min(kShrinkSeconds, time);
    // A time of 15 starts the shrink at 14.6 s; a time of 0.3 shortens it to 0.3 s with no delay,
    // so the delay can't go negative.
    for (const auto& chunk : Chunks)
      if (engine::GameObject* go = chunk.get())
        engine::tween::Scale(go->transform(), 0.0f, shrink).SetDelay(time - shrink).SetEase(engine::Ease::InQuad);
  }
  // The controller may already be gone, in which case the burst goes uncounted.
  if (BrokenController* controller = BrokenController::Instance.get())
    controller->SetNumber_Total(controller->Number_Total() - 1);
}

void destruction::DestructObject() { engine::Destroy(game_object()); }

}  // namespace Game_21
