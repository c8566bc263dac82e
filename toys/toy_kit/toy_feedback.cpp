#include "toys/toy_kit/toy_feedback.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "toys/pop_effect/source_mute.hpp"

namespace toy_kit {

void PlayIfSoundOn(engine::AudioSource* source, const engine::AudioClipPtr& clip) {
  pop_effect::PlayIfSoundOn(source, clip);
}

void VibrateIfOn() {
  GameSettingMgr* settings = GameSettingMgr::Instance();
  if (settings && settings->IsVibration()) engine::device::Vibrate();
}

}  // namespace toy_kit
