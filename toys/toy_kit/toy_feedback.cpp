#include "toys/toy_kit/toy_feedback.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"

namespace toy_kit {

void VibrateIfOn() {
  GameSettingMgr* settings = GameSettingMgr::Instance();
  if (settings && settings->IsVibration()) engine::device::Vibrate();
}

}  // namespace toy_kit
