/*
 * Keeps a toy's audio sources in step with the sound setting: Start applies it and subscribes, and
 * later changes go through the same SetMute.
 */
#include "toys/toy_kit/sound_follower.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/scene/game_object.hpp"

namespace toy_kit {

void SoundFollower::Start() {
  GameSettingMgr* settings = GameSettingMgr::Instance();
  // Without a settings manager the sources keep their mute state and no subscription is made.
  if (!settings) return;
  SetMute(!settings->IsSoundOn());
  settings->OnSoundChange.Add(this, &SoundFollower::OnSoundChange);
  subscribed_ = true;
}

void SoundFollower::OnSoundChange() {
  // Runs while IsSoundOn still reads the value from before the change.
  if (GameSettingMgr* settings = GameSettingMgr::Instance()) SetMute(settings->IsSoundOn());
}

void SoundFollower::OnDestroy() {
  if (subscribed_)
    if (GameSettingMgr* settings = GameSettingMgr::Instance())
      settings->OnSoundChange.Remove(this, &SoundFollower::OnSoundChange);
  subscribed_ = false;
}

void SoundFollower::SetMute(bool mute) {
  for (auto& s : sources)
    if (engine::AudioSource* source = s.get()) source->SetMute(mute);
  // The search runs on every call, so sources added under the root later are caught at the next
  // change.
  if (root)
    for (engine::AudioSource* source : root->game_object()->GetComponentsInChildren<engine::AudioSource>(true))
      source->SetMute(mute);
}

}  // namespace toy_kit
