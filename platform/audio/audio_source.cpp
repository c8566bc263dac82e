/*
 * Turns the component's settings into calls on the current audio server, which is looked up afresh
 * each time; without one, the setters still store their values and nothing plays. One voice id
 * belongs to the source's own clip, and a list of ids tracks the one-shots that overlap it.
 * Setters keep the value for later plays and then pass it on to voices already started. Disabling
 * or destroying the source stops them all.
 */
#include "platform/audio/audio_source.hpp"

#include "platform/audio/audio_system.hpp"
#include "platform/audio/hit_variation.hpp"
#include "platform/scene/game_object.hpp"

#include <algorithm>

namespace engine {
namespace {
AudioServer* Server() {
  auto* sys = AudioSystem::Current();
  return sys ? &sys->server() : nullptr;
}
}  // namespace

std::string AudioSource::Label() const { return game_object() ? game_object()->name() : std::string(); }

void AudioSource::Prune() {
  AudioServer* s = Server();
  if (!s) {
    shots_.clear();
    return;
  }
  // A paused shot reports IsPlaying false, so testing that alone would drop it here and UnPause
  // could no longer resume it.
  shots_.erase(std::remove_if(shots_.begin(), shots_.end(), [s](const Shot& shot) { return !s->IsPlaying(shot.id) && !s->IsPaused(shot.id); }),
               shots_.end());
}

void AudioSource::Play() {
  AudioServer* s = Server();
  if (!s || !clip_) return;
  if (voice_) s->Stop(voice_);
  voice_ = s->Play(VoiceDesc{clip_, volume_, pitch_, loop_, mute_, false, Label()});
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volume_scale) {
  AudioServer* s = Server();
  if (!s || !clip) return;
  Prune();
  const HitVariation vary = NextHitVariation(*clip);
  // Stored with the shot so that SetVolume can rescale it: a scale of 0.8 at volume 0.5 plays at
  // 0.4, and raising the volume to 1 then sends 0.8.
  const float scale = volume_scale * vary.gain;
  VoiceId id = s->Play(VoiceDesc{clip, volume_ * scale, pitch_ * vary.pitch, false, mute_, false, Label()});
  if (id) shots_.push_back({id, scale});
}

void AudioSource::Stop() {
  AudioServer* s = Server();
  if (!s) return;
  if (voice_) s->Stop(voice_);
  voice_ = {};
  for (auto& shot : shots_) s->Stop(shot.id);
  shots_.clear();
}

void AudioSource::Pause() {
  if (AudioServer* s = Server()) {
    if (voice_) s->Pause(voice_);
    for (auto& shot : shots_) s->Pause(shot.id);
  }
}

void AudioSource::UnPause() {
  if (AudioServer* s = Server()) {
    if (voice_) s->Resume(voice_);
    for (auto& shot : shots_) s->Resume(shot.id);
  }
}

bool AudioSource::is_playing() const {
  AudioServer* s = Server();
  if (!s) return false;
  if (voice_ && s->IsPlaying(voice_)) return true;
  return std::any_of(shots_.begin(), shots_.end(), [s](const Shot& shot) { return s->IsPlaying(shot.id); });
}

float AudioSource::time() const {
  AudioServer* s = Server();
  return s && voice_ ? static_cast<float>(s->Position(voice_)) : 0.0f;
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (AudioServer* s = Server()) {
    if (voice_) s->SetMuted(voice_, mute);
    for (auto& shot : shots_) s->SetMuted(shot.id, mute);
  }
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (AudioServer* s = Server()) {
    if (voice_) s->SetVolume(voice_, volume_);
    for (auto& shot : shots_) s->SetVolume(shot.id, volume_ * shot.scale);
  }
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  // Reaches only the source's own voice; one-shots keep the pitch they started with.
  if (AudioServer* s = Server(); s && voice_) s->SetPitch(voice_, pitch);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (AudioServer* s = Server(); s && voice_) s->SetLoop(voice_, loop);
}

void AudioSource::OnEnable() {
  // Runs on every enable, so enabling the source again starts the clip from its beginning.
  if (play_on_awake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
