/*
 * Turns a mouse press into a thrown plate. Update calls Drag on the press; Drag casts a ray from
 * the camera, picks a template, creates the plate at posStart and hands it to Push, which aims at
 * the hit point Drag has just left in raycastHit. A routine then removes the plate, or its
 * container, once kLifetime is over. PlaySound is called from outside, by a breakable plate's
 * PlateDestroy when it smashes.
 */
#include "toys/Game_26/drag_plate.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

#include "platform/input/input.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/random/random.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/world.hpp"
#include "platform/time/time.hpp"

namespace Game_26 {

namespace {
const engine::GameObject* Pick(const std::vector<engine::Ref<engine::GameObject>>& list) {
  if (list.empty()) return nullptr;
  return list[engine::Random::Range(0, static_cast<int>(list.size()))].get();
}

// Removes `obj` (with everything under it) after `seconds`, whatever happens to the controller.
engine::Routine DestroyAfter(engine::Ref<engine::GameObject> obj, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  // The Ref is asked again after the wait, because the object may have been destroyed in the
  // meantime.
  if (engine::GameObject* go = obj.get()) engine::Destroy(go);
}
}  // namespace

void DragPlate::Start() { mute_.Follow({audioSource}); }

void DragPlate::Update() {
  if (engine::Input::GetMouseButtonDown(0)) Drag();
}

void DragPlate::PlaySound() {
  if (engine::AudioSource* source = audioSource.get(); source && source->clip())
    toy_kit::PlayIfSoundOn(source, source->clip());
}

void DragPlate::Drag() {
  if (!mainCamera) return;
  ray = mainCamera->ScreenPointToRay(engine::Input::MousePosition());
  if (!engine::Physics::Raycast(ray, rangeCheck, layerCheck, &raycastHit)) return;
  const bool breakable = engine::Random::Range(0, 2) == 1;
  // Chosen before anything is created, so an empty list ends the throw without leaving an empty
  // "Parent" in the scene.
  const engine::GameObject* tpl = Pick(breakable ? lstPlatesShredd : lstPlates);
  if (!tpl) return;
  engine::GameObject* doomed = nullptr;
  engine::GameObject* plate = nullptr;
  if (breakable) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    plate = engine::Instantiate(tpl, parent->transform());
    doomed = parent;
  } else {
    plate = engine::Instantiate(tpl);
    doomed = plate;
  }
  plate->transform()->SetPosition(posStart);
  plate->transform()->SetRotation(engine::Random::Rotation());
  Push(plate);
  ++thrown_;
  StartRoutine(DestroyAfter(doomed, kLifetime));
}

void DragPlate::Push(engine::GameObject* plate) {
  if (auto* body = plate->GetComponent<engine::Rigidbody>())
    body->AddForce((raycastHit.point - posStart) * speed * engine::Time::DeltaTime(), engine::ForceMode::Force);
}

}  // namespace Game_26
