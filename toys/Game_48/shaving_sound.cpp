// ShavingSound: grinding while sharpening.
#include "toys/Game_48/shaving_sound.hpp"

#include "core/settings/game_setting_mgr.hpp"

namespace Game_48 {

void ShavingSound::Start() {
  if (audioSource) audioSource->SetLoop(true);
  GameSettingMgr* settings = GameSettingMgr::Instance();
  if (!settings) return;
  if (audioSource) audioSource->SetMute(!settings->IsSoundOn());
  settings->OnSoundChange.Add(this, &ShavingSound::OnSoundChange);
  subscribed_ = true;
}

void ShavingSound::OnSoundChange() {
  // Runs while IsSoundOn still reads the value from before the change.
  if (GameSettingMgr* settings = GameSettingMgr::Instance(); settings && audioSource)
    audioSource->SetMute(settings->IsSoundOn());
}

void ShavingSound::OnDestroy() {
  if (subscribed_)
    if (GameSettingMgr* settings = GameSettingMgr::Instance())
      settings->OnSoundChange.Remove(this, &ShavingSound::OnSoundChange);
  subscribed_ = false;
}

void ShavingSound::Update() {
  if (!audioSource || !shavings) return;
  const bool grinding = shavings->is_playing();
  if (grinding && !audioSource->is_playing()) {
    audioSource->UnPause();
    if (!audioSource->is_playing()) audioSource->Play();
  } else if (!grinding && audioSource->is_playing()) {
    audioSource->Pause();
  }
}

}  // namespace Game_48
