// BreathController: the breathing routine and the sound-switch wiring.
#include "toys/Game_37/breath_controller.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/tween/tween.hpp"

namespace Game_37 {

void BreathController::Start() {
  if (GameSettingMgr* mgr = GameSettingMgr::Instance()) {
    if (audioSource) audioSource->SetMute(!mgr->IsSoundOn());
    mgr->OnSoundChange.Add(this, &BreathController::OnSoundChange);
    // Remembers that there is a subscription to undo; without a manager at start, OnDestroy has
    // nothing to remove.
    subscribed_ = true;
  }
  StartRoutine(Breath());
}

void BreathController::OnDestroy() {
  if (!subscribed_) return;
  // The manager may already be gone when the app shuts down.
  if (GameSettingMgr* mgr = GameSettingMgr::Instance()) mgr->OnSoundChange.Remove(this, &BreathController::OnSoundChange);
  subscribed_ = false;
}

void BreathController::OnSoundChange() {
  GameSettingMgr* mgr = GameSettingMgr::Instance();
  if (mgr && audioSource) audioSource->SetMute(mgr->IsSoundOn());
}

void BreathController::PlayOnce(const engine::AudioClipPtr& clip) {
  GameSettingMgr* mgr = GameSettingMgr::Instance();
  // The switch is read at each call, so a phase that begins with sound off stays silent while its
  // timing runs on.
  if (!mgr || !mgr->IsSoundOn() || !audioSource || !clip) return;
  audioSource->PlayOneShot(clip);
}

void BreathController::VibrateOnce() {
  GameSettingMgr* mgr = GameSettingMgr::Instance();
  if (mgr && mgr->IsVibration()) engine::device::Vibrate();
}

// The waits alone pace the cycle, 3.5 + 6.5 = 10 s, so a missing picture, caption or sound does
// not change its rhythm.
engine::Routine BreathController::Breath() {
  // Breathing in.
  if (textBreath) textBreath->SetText("Breath In");
  // Lasts as long as the wait below, so the picture reaches full size just as the caption changes.
  if (rectImage) engine::tween::Scale(rectImage->transform(), engine::Vec3(kInScale), kInSeconds);
  PlayOnce(audio_breathIn);
  VibrateOnce();
  co_await engine::WaitForSeconds(kInSeconds);

  // Breathing out.
  if (textBreath) textBreath->SetText("Breath Out");
  PlayOnce(audio_breathOut);
  if (rectImage) engine::tween::Scale(rectImage->transform(), engine::Vec3(1.0f), kOutSeconds);
  VibrateOnce();
  co_await engine::WaitForSeconds(kOutSeconds);

  // Starts a fresh routine as this one ends, so each run covers a single cycle.
  StartRoutine(Breath());
}

}  // namespace Game_37
