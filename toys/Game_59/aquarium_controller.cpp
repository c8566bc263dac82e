/*
 * Keeps an aquarium stocked and answers presses on it. A routine started in Awake spawns a fish,
 * waits a second and repeats, taking a pooled fish before copying a random prefab. AddPooling puts
 * fish back into the list GetPoolling draws from, while Update separately turns a press into a ray
 * and passes a hit to the fish.
 */
#include "toys/Game_59/aquarium_controller.hpp"

#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_59/fish.hpp"
#include "toys/toy_kit/object_pool.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

#include <algorithm>

namespace Game_59 {

void AquariumController::Setup(engine::Transform* right, engine::Transform* left, engine::Camera* camera,
                               engine::AudioSource* source) {
  posRight = right;
  posLeft = left;
  mainCamera = camera;
  audioSource = source;
}

void AquariumController::Awake() { StartRoutine(CallToSpawn()); }

engine::Routine AquariumController::CallToSpawn() {
  for (;;) {
    SpawnFish();
    co_await engine::WaitForSeconds(1.0f);
  }
}

void AquariumController::SpawnFish() {
  // The chosen side also reaches the fish, as OnSetup receives the spot's x. A missing spot skips
  // only this round, since the routine keeps going.
  engine::Transform* spot = engine::Random::Range(0, 2) == 0 ? posRight.get() : posLeft.get();
  if (!spot) return;
  const engine::Vec3 s = spot->position();
  const engine::Vec3 pos(s.x, engine::Random::Range(-2.5f, 2.5f), s.z);
  if (engine::GameObject* fish = GetPoolling(pos))
    if (Fish* f = fish->GetComponent<Fish>()) f->OnSetup(s.x);
}

engine::GameObject* AquariumController::GetPoolling(engine::Vec3 pos) {
  if (engine::GameObject* fish = toy_kit::TakeOldest(poollingFish)) {
    // Placed while still inactive, so the fish doesn't wake at its old position. Its rotation
    // stays as it was; only new copies are set to identity.
    fish->transform()->SetPosition(pos);
    fish->SetActive(true);
    return fish;
  }
  if (fishPrefabs.empty()) return nullptr;
  engine::GameObject* fish =
      toy_kit::ActiveCopy(fishPrefabs[engine::Random::Range(0, static_cast<int>(fishPrefabs.size()))].get());
  if (!fish) return nullptr;
  fish->transform()->SetPosition(pos);
  fish->transform()->SetRotation(engine::Quat(1, 0, 0, 0));
  return fish;
}

void AquariumController::AddPooling(engine::GameObject* objAdd) {
  if (!objAdd) return;
  objAdd->SetActive(false);
  const bool pooled = std::any_of(poollingFish.begin(), poollingFish.end(),
                                  [objAdd](const engine::Ref<engine::GameObject>& f) { return f.get() == objAdd; });
  // A fish handed in twice is listed once; a second entry could give the same object out again
  // while it is already swimming.
  if (!pooled) poollingFish.emplace_back(objAdd);
}

void AquariumController::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  engine::Camera* cam = mainCamera.get();
  if (!cam) return;
  engine::RaycastHitInfo hit;
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::MousePosition()), _rangeCheck, _layerCheck, &hit))
    return;
  engine::GameObject* obj = hit.collider ? hit.collider->game_object() : hit.game_object;
  // The collider may sit on a child of the fish, hence the search through the parents. Sound and
  // vibration follow any hit on the layers, even without a Fish.
  if (Fish* fish = obj ? obj->GetComponentInParent<Fish>() : nullptr) fish->OnInteractive();
  if (!audioClip.empty())
    toy_kit::PlayIfSoundOn(audioSource.get(), audioClip[engine::Random::Range(0, static_cast<int>(audioClip.size()))]);
  toy_kit::VibrateIfOn();
}

}  // namespace Game_59
