/*
 * Plays a bar's note when OnAction arrives, asking the sound setting at each strike; without a
 * settings instance it stays silent.
 */
#include "toys/Game_51/xylophone.hpp"

#include "core/settings/game_setting_mgr.hpp"

namespace Game_51 {

void Xylophone::Start() { mute_.Follow({audioSource}); }

void Xylophone::OnAction() {
  GameSettingMgr* settings = GameSettingMgr::Instance();
  if (!settings || !settings->IsSoundOn()) return;
  if (engine::AudioSource* source = audioSource.get()) source->PlayOneShot(_audioClip);
}

}  // namespace Game_51
