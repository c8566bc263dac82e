/*
 * Both helpers ask the settings manager afresh on each call and keep no state here, so a changed
 * setting counts from the next call and a clip already playing runs on.
 */
#include "toys/toy_kit/toy_feedback.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/device/device_services.hpp"

namespace toy_kit {

void PlayIfSoundOn(engine::AudioSource* source, const engine::AudioClipPtr& clip) {
  if (!source || !clip) return;
  GameSettingMgr* settings = GameSettingMgr::Instance();
  if (settings && settings->IsSoundOn()) source->PlayOneShot(clip);
}

void VibrateIfOn() {
  GameSettingMgr* settings = GameSettingMgr::Instance();
  if (settings && settings->IsVibration()) engine::device::Vibrate();
}

}  // namespace toy_kit
