// Gadget feedback: switches, shared click, click turn.
#include "toys/Game_46/gadget_feedback.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/scene/transform.hpp"
#include "platform/tween/tween.hpp"
#include "toys/Game_46/fixget_cube_controller.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

namespace Game_46 {

// ClickShared and ClickTurn both ask SoundOn before playing; the first uses the controller's
// source, the second prefers the gadget's own and falls back on the first.
bool SoundOn() {
  GameSettingMgr* settings = GameSettingMgr::Instance();
  return settings && settings->IsSoundOn();
}

void ClickShared(const engine::AudioClipPtr& clip) {
  if (!clip || !SoundOn()) return;
  if (FixgetCubeController* controller = FixgetCubeController::Instance())
    toy_kit::PlayIfSoundOn(controller->audioSource.get(), clip);
}

void ClickTurn(engine::Transform* knob, engine::Ref<engine::AudioSource> own, const engine::AudioClipPtr& clip,
               std::function<void()> done) {
  // Read at the start, so turns add up: a knob at 30 goes to 60.
  const float z = knob->local_euler_angles().z;
  // Set up before the sound check below, so the knob turns and done runs with sound off too.
  engine::tween::LocalRotate(knob, engine::Vec3(0, 0, z + 30), 0.5f).OnComplete([own, done] {
    if (engine::AudioSource* source = own.get()) source->Pause();
    if (done) done();
  });
  if (!SoundOn()) return;
  if (engine::AudioSource* source = own.get())
    source->Play();
  else
    ClickShared(clip);
}

}  // namespace Game_46
