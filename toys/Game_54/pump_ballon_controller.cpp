/*
 * Runs one pump stroke at a time as a chain of tweens. Update starts Stroke, which raises
 * isChange, dips the balloon and sends the handle down; the handle's arrival starts both its
 * return and the growth. AfterGrowth then decides whether the balloon bursts. The flag stays up
 * until the handle is back, so taps in between are ignored.
 */
#include "toys/Game_54/pump_ballon_controller.hpp"

#include "platform/input/input.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/event_system.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

namespace Game_54 {

namespace {
engine::TexturePtr RandomPicture(const std::vector<engine::TexturePtr>& pictures) {
  if (pictures.empty()) return nullptr;
  return pictures[engine::Random::Range(0, static_cast<int>(pictures.size()))];
}
}  // namespace

void PumpBallonController::Start() {
  if (engine::SpriteRenderer* s = _spriteRenderer.get()) s->sprite = RandomPicture(sprites);
}

void PumpBallonController::Update() {
  if (isChange || !engine::Input::GetMouseButtonDown(0) || engine::EventSystem::IsPointerOverGameObject()) return;
  Stroke();
}

void PumpBallonController::Stroke() {
  engine::Transform* balloon = _ballonTrans.get();
  engine::Transform* handle = _handPump.get();
  if (!balloon || !handle) return;
  isChange = true;
  engine::tween::Scale(balloon, balloon->local_scale() - engine::Vec3(kDip), kDipSeconds);
  // The callbacks hold a Ref rather than a raw this, and test it on firing, since the component
  // may be gone by then.
  engine::Ref<PumpBallonController> self(this);
  engine::tween::Move(handle, posEnd, kHandleSeconds).OnComplete([self] {
    PumpBallonController* c = self.get();
    if (!c) return;
    engine::Transform* h = c->_handPump.get();
    engine::Transform* b = c->_ballonTrans.get();
    if (h) {
      engine::tween::Move(h, c->posStart, kHandleSeconds).OnComplete([self] {
        if (PumpBallonController* cc = self.get()) cc->isChange = false;
      });
    }
    if (b) {
      // The dip (0.35 s) ends before the handle arrives (0.5 s), so growth starts from the
      // settled, dipped scale.
      engine::tween::Scale(b, b->local_scale() + engine::Vec3(kGrowth), kGrowSeconds).OnComplete([self] {
        if (PumpBallonController* cc = self.get()) cc->AfterGrowth();
      });
    }
  });
  toy_kit::PlayIfSoundOn(audioSource.get(), audioClipPump);
}

void PumpBallonController::AfterGrowth() {
  engine::Transform* balloon = _ballonTrans.get();
  // From 0.15, strokes end at 0.27, 0.39 and 0.51, so the third one bursts the balloon.
  if (!balloon || balloon->local_scale().x <= kBurstAbove) return;
  balloon->SetLocalScale(engine::Vec3(kBurstScale));
  if (engine::SpriteRenderer* s = _spriteRenderer.get()) s->sprite = RandomPicture(sprites);
  toy_kit::PlayIfSoundOn(audioSource.get(), audioClipBroken);
  toy_kit::VibrateIfOn();
  if (engine::ParticleSystem* fx = _parEffect.get())
    for (engine::ParticleSystem* ps : fx->game_object()->GetComponentsInChildren<engine::ParticleSystem>()) ps->Play();
}

}  // namespace Game_54
