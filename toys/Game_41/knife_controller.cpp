// KnifeController: chopping and the fruit change. Every tween callback holds
// only references that read as absent once the scene is gone.
#include "toys/Game_41/knife_controller.hpp"

#include "platform/input/input.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/world.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/event_system.hpp"
#include "toys/Game_41/fruit.hpp"
#include "toys/toy_kit/object_pool.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

#include <string>

namespace Game_41 {

// Call before the object is activated: Awake places the camera and knife through these references
// and skips a null one.
void KnifeController::Setup(engine::AudioSource* source, engine::Transform* camera, engine::Transform* knife,
                            engine::Transform* right, engine::Transform* left, engine::Text* counter) {
  audioSource = source;
  _cameraTrans = camera;
  _knifeTrans = knife;
  posRight = right;
  posLeft = left;
  _numberText = counter;
}

void KnifeController::Awake() { OnStart(); }

// Returns null when there are no templates or the picked one is gone; UserInput then ignores
// presses.
Fruit* KnifeController::MakeFruit(engine::Vec3 position) {
  if (pref_FruitSlice.empty()) return nullptr;
  const engine::GameObject* tpl = pref_FruitSlice[engine::Random::Range(0, static_cast<int>(pref_FruitSlice.size()))].get();
  if (!tpl) return nullptr;
  engine::GameObject* copy = toy_kit::ActiveCopy(tpl);
  copy->transform()->SetPosition(position);
  copy->transform()->SetEulerAngles({90, 0, 0});
  return copy->GetComponent<Fruit>();
}

void KnifeController::OnStart() {
  nowFruit = MakeFruit(posSpawn);
  if (engine::Transform* cam = _cameraTrans.get()) cam->SetPosition(posCameraStart);
  if (engine::Transform* knife = _knifeTrans.get()) knife->SetPosition(posKnifeStart);
  // Offset the camera keeps from the knife at each step; the scene's values give (0.9, 3.8, -6.4).
  rangeCamera = posCameraStart - posKnifeStart;
}

void KnifeController::Update() { UserInput(); }

void KnifeController::UserInput() {
  // The button is polled as held, so keeping it down chops again once the two 0.1 s knife moves
  // have cleared isSlice.
  if (isDone || isSlice || !engine::Input::GetMouseButton(0) || engine::EventSystem::IsPointerOverGameObject()) return;
  engine::Transform* knife = _knifeTrans.get();
  if (!knife || !nowFruit) return;
  isSlice = true;
  const engine::Vec3 k = knife->position();
  engine::Ref<KnifeController> self(this);
  // -19 is the height of the board's top in the scene, 3 below the knife's raised height of -16.
  engine::tween::Move(knife, {k.x, -19, k.z}, 0.1f).OnComplete([self] {
    KnifeController* c = self.get();
    if (!c) return;
    Fruit* fruit = c->nowFruit.get();
    engine::Transform* next = fruit ? fruit->Slice() : nullptr;
    if (!next) return;  // the last slice: the knife stays down while the fruit changes
    toy_kit::PlayIfSoundOn(c->audioSource.get(), c->audioSlice);
    engine::Transform* knife = c->_knifeTrans.get();
    if (!knife) return;
    const engine::Vec3 to(knife->position().x, -16, next->position().z + 0.2f);
    // Slices are 0.4 thick, so 0.2 past the centre is the far face: the second slice has its
    // centre at z = 0.6, which puts the knife at 0.8.
    engine::tween::Move(knife, to, 0.1f).OnComplete([self] {
      if (KnifeController* k = self.get()) k->isSlice = false;
    });
    if (engine::Transform* cam = c->_cameraTrans.get()) engine::tween::Move(cam, to + c->rangeCamera, 0.1f);
  });
}

void KnifeController::OnReset() {
  isDone = true;
  StartRoutine(ResetFruit());
}

// Timed from the call, the old fruit leaves over 0.5 s, the new one sets off at 0.25 s and arrives
// at 0.75 s, and chopping opens again at about 1 s. A change started by OnReset raises number too,
// even for a half-cut fruit.
engine::Routine KnifeController::ResetFruit() {
  ++number;
  toy_kit::PlayIfSoundOn(audioSource.get(), audioDone);
  toy_kit::VibrateIfOn();
  if (engine::Text* t = _numberText.get()) t->SetText(std::to_string(number));

  if (Fruit* old = nowFruit.get()) {
    engine::Ref<engine::GameObject> gone(old->game_object());
    const engine::Vec3 left = posLeft ? posLeft->position() : posSpawn;
    engine::tween::Move(old->transform(), left, 0.5f).OnComplete([gone] {
      if (engine::GameObject* g = gone.get()) engine::Destroy(g);
    });
  }
  nowFruit = MakeFruit(posRight ? posRight->position() : posSpawn);
  co_await engine::WaitForSeconds(0.25f);

  // Read again after the wait, since the fruit may be gone by then.
  Fruit* fresh = nowFruit.get();
  if (!fresh) co_return;
  engine::Ref<KnifeController> self(this);
  engine::tween::Move(fresh->transform(), posSpawn, 0.5f).OnComplete([self] {
    KnifeController* c = self.get();
    if (!c) return;
    if (engine::Transform* knife = c->_knifeTrans.get()) engine::tween::Move(knife, c->posKnifeStart, 0.25f);
    if (engine::Transform* cam = c->_cameraTrans.get())
      engine::tween::Move(cam, c->posCameraStart, 0.25f).OnComplete([self] {
        // The last cut leaves isSlice set as well as isDone, so both are cleared here. Waiting for
        // the camera's return keeps a held finger from chopping while the knife is still
        // travelling back.
        if (KnifeController* k = self.get()) {
          k->isDone = false;
          k->isSlice = false;
        }
      });
  });
}

}  // namespace Game_41
