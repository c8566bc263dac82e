// ButtonPingPong: sound and bounce.
#include "shell/catalogue/button_ping_pong.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/tween/tween.hpp"

void ButtonPingPong::Action() {
  GameSettingMgr* settings = GameSettingMgr::Instance();
  if (settings && settings->IsSoundOn() && audioSource && audioClip) audioSource->PlayOneShot(audioClip);
  // The "pingpong" trigger: up and back down once.
  if (engine::Transform* t = animator.get()) {
    engine::tween::Kill(t);
    t->SetLocalScale(engine::Vec3(1));
    engine::tween::Scale(t, 1.18f, 0.12f).SetLoops(2, engine::LoopType::Yoyo).SetUnscaled();
  }
}
