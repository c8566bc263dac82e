// SoundPlayTime: delayed and repeated plays of one clip.
#include "core/settings/sound_play_time.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/world.hpp"
#include "platform/time/time.hpp"

// Times the plays of one clip with two counters: timer counts up to waitTime and loopTime counts
// down between plays. Update plays once both allow it. Start finds the source and subscribes to
// sound changes, and OnDestroy ends that subscription.
void SoundPlayTime::Start() {
  loopTime = loopWaitTime;
  audioSource = GetComponent<engine::AudioSource>();
  if (!audioSource) {
    engine::Log::Error("SoundPlayTime: no AudioSource on " + game_object()->name());
    SetEnabled(false);
    return;
  }
  audioSource->SetPlayOnAwake(playOnAwake);
  if (GameSettingMgr* settings = GameSettingMgr::Instance()) {
    settings->OnSoundChange.Add(this, &SoundPlayTime::OnSoundChange);
    settings_ = settings;
    audioSource->SetMute(!settings->IsSoundOn());
  }
  if (playOnAwake) {
    PlayNow();
  } else {
    // Leaves only waitTime to hold back the first play: with waitTime 1 and loopWaitTime 5 it
    // comes at about 1 s, not 5.
    loopTime = 0;
  }
}

void SoundPlayTime::Update() {
  float dt = engine::Time::DeltaTime();
  loopTime -= dt;
  timer += dt;
  if (timer >= waitTime && loopTime <= 0) {
    loopTime = loopWaitTime;
    PlayNow();
  }
}

void SoundPlayTime::PlayNow() {
  if (!audioSource) return;
  if (settings_) audioSource->SetMute(!settings_->IsSoundOn());
  audioSource->SetClip(sound01);
  audioSource->Play();
  if (!loopCheck) engine::World::Current().Destroy(this);
}

void SoundPlayTime::OnSoundChange() {
  if (audioSource && settings_) audioSource->SetMute(settings_->IsSoundOn());
}

void SoundPlayTime::OnDestroy() {
  // Uses the stored reference because Instance() would search the scenes and log an error once the
  // manager is gone.
  if (settings_) settings_->OnSoundChange.Remove(this, &SoundPlayTime::OnSoundChange);
  settings_ = nullptr;
}
