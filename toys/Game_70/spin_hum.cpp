// SpinHum: measured spin to whirr volume and pitch.
#include "toys/Game_70/spin_hum.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/time/time.hpp"

#include <algorithm>

namespace Game_70 {

void SpinHum::Start() {
  if (piece) last_ = piece->local_rotation();
  if (audioSource) {
    audioSource->SetLoop(true);
    audioSource->SetVolume(0);
  }
  GameSettingMgr* settings = GameSettingMgr::Instance();
  if (!settings) return;
  if (audioSource) audioSource->SetMute(!settings->IsSoundOn());
  settings->OnSoundChange.Add(this, &SpinHum::OnSoundChange);
  subscribed_ = true;
}

void SpinHum::OnSoundChange() {
  // Runs while IsSoundOn still reads the value from before the change.
  if (GameSettingMgr* settings = GameSettingMgr::Instance(); settings && audioSource)
    audioSource->SetMute(settings->IsSoundOn());
}

void SpinHum::OnDestroy() {
  if (subscribed_)
    if (GameSettingMgr* settings = GameSettingMgr::Instance())
      settings->OnSoundChange.Remove(this, &SpinHum::OnSoundChange);
  subscribed_ = false;
}

void SpinHum::Update() {
  const float dt = engine::Time::DeltaTime();
  if (!piece || !audioSource || dt <= 0) return;
  const engine::Quat now = piece->local_rotation();
  spin_ = engine::math::Angle(last_, now) / dt;
  last_ = now;
  const float level = std::clamp(spin_ / fullSpeed, 0.0f, 1.0f);
  if (level <= 0.001f) {
    if (audioSource->is_playing()) audioSource->Stop();
    return;
  }
  if (!audioSource->is_playing()) audioSource->Play();
  audioSource->SetVolume(0.15f + 0.75f * level);
  audioSource->SetPitch(0.7f + 0.45f * level);
}

}  // namespace Game_70
