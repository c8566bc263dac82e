/*
 * Places a crack under a held pointer and then locks itself for a cool-down. Update clears
 * _canTouch, and the end of a timer tween sets it again. TakeCrack prefers a pooled crack over a
 * new copy of the template, and Fade returns the crack to that pool once it is invisible.
 */
#include "toys/Game_55/broken_glass_controller.hpp"
#include "toys/toy_kit/object_pool.hpp"

#include "platform/graphics/sprite_renderer.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/world.hpp"
#include "platform/tween/tween.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

namespace Game_55 {

void BrokenGlassController::Update() {
  if (!engine::Input::GetMouseButton(0) || !_canTouch || !mainCamera) return;
  engine::Vec3 screen = engine::Input::MousePosition();
  screen.z = 0;
  const engine::Vec3 p = mainCamera->ScreenToWorldPoint(screen);
  _canTouch = false;
  engine::GameObject* crack = TakeCrack({p.x, p.y, 0});

  toy_kit::PlayIfSoundOn(audioSource.get(), audioClip);
  toy_kit::VibrateIfOn();

  engine::Ref<BrokenGlassController> self(this);
  cooldown_ = 0;
  // The tweened number serves as a clock: what matters is OnComplete, which reopens touching after
  // timeNextTouch seconds.
  engine::tween::Float(
      this, [self] { return self ? self->cooldown_ : 0.0f; }, [self](float v) { if (self) self->cooldown_ = v; }, 1.0f,
      timeNextTouch)
      .OnComplete([self] {
        if (BrokenGlassController* c = self.get()) c->_canTouch = true;
      });
  if (crack) Fade(crack);
}

engine::GameObject* BrokenGlassController::TakeCrack(engine::Vec3 at) {
  engine::GameObject* crack = toy_kit::TakeOldest(poolingObject);
  if (crack) {
    crack->transform()->SetPosition(at);
  } else if (const engine::GameObject* tpl = _brokenGlass.get()) {
    crack = engine::Instantiate(tpl);
    crack->transform()->SetPosition(at);
    crack->transform()->SetRotation(engine::Quat(1, 0, 0, 0));
  }
  // Activation comes after placing, and it makes CrackLook choose a fresh picture for a reused
  // crack too.
  if (crack) crack->SetActive(true);
  return crack;
}

void BrokenGlassController::Fade(engine::GameObject* crack) {
  auto* sprite = crack->GetComponent<engine::SpriteRenderer>();
  if (!sprite) return;
  engine::Ref<engine::SpriteRenderer> look(sprite);
  engine::Ref<engine::GameObject> obj(crack);
  engine::Ref<BrokenGlassController> self(this);
  engine::tween::Float(
      sprite, [look] { return look ? look->color.a : 0.0f; }, [look](float a) { if (look) look->color.a = a; }, 0.0f,
      kFadeSeconds)
      .OnComplete([self, look, obj] {
        engine::GameObject* go = obj.get();
        if (!go) return;
        go->SetActive(false);
        if (BrokenGlassController* c = self.get()) c->poolingObject.emplace_back(go);
        // Alpha goes back to 1 while the crack is hidden, so its next fade starts from full
        // opacity.
        if (engine::SpriteRenderer* s = look.get()) s->color = engine::Color(1, 1, 1, 1);
      });
}

}  // namespace Game_55
