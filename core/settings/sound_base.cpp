// SoundBase: the shared effect source.
#include "core/settings/sound_base.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/log/log.hpp"

void SoundBase::Play_Audio_Effect(engine::AudioClipPtr clip) {
  GameSettingMgr* settings = GameSettingMgr::Instance();  // logs "GameSettingMgr == null." when missing
  if (!settings || !settings->IsSoundOn()) return;
  if (!m_audioSource) {
    engine::Log::Error("SoundBase: m_audioSource is not set");
    return;
  }
  m_audioSource->PlayOneShot(std::move(clip));
}
