// SoundPlayTime: plays `sound01` on the audio source of its object after a
// delay, optionally repeating. With playOnAwake it plays at start; otherwise
// the first play comes at the first frame with timer >= waitTime, and later
// ones every loopWaitTime seconds. Without loopCheck the component removes
// itself after its first play.
//
// Sound rule: the source's mute follows the sound switch (muted while sound is
// off, kept in step through GameSettingMgr::OnSoundChange), so the timing is
// the same with sound on or off and a sound switched on is heard at once.
#pragma once

#include "core/settings/game_setting_mgr.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

class SoundPlayTime : public engine::Component {
  PL_COMPONENT(SoundPlayTime)

 public:
  bool playOnAwake = false;   // play at once when the component starts
  bool loopCheck = false;     // keep repeating; false: remove this component after the first play
  float timer = 0;            // seconds since start
  float waitTime = 1.0f;      // earliest time of the first delayed play, seconds after start
  float loopTime = 0;         // seconds left until the next play may happen
  float loopWaitTime = 0;     // seconds between repeated plays
  engine::AudioClipPtr sound01;            // the clip
  engine::Ref<engine::AudioSource> audioSource;  // found at start on the same object

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  PL_FIELDS(playOnAwake, loopCheck, timer, waitTime, loopTime, loopWaitTime, sound01, audioSource)

 private:
  void PlayNow();
  /// OnSoundChange handler: IsSoundOn still holds the old value, which is the new mute state.
  void OnSoundChange();
  engine::Ref<GameSettingMgr> settings_;  // where OnSoundChange was subscribed
};
