// AudioSource: a component that plays clips through the audio server. Play
// restarts the source's own voice; PlayOneShot adds a voice that overlaps
// whatever already plays. Mute and volume apply to every voice of the
// source; a muted source keeps advancing silently.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_server.hpp"
#include "platform/scene/component.hpp"

#include <vector>

namespace engine {

class AudioSource final : public Component {
  PL_COMPONENT(AudioSource)

 public:
  /// Plays the source's clip from its start (stopping what the source's own voice played).
  void Play();
  /// Plays `clip` once on top of whatever plays; scaled by volume_scale, with the clip's hit-to-hit
  /// variation of pitch and level (see hit_variation.hpp).
  void PlayOneShot(AudioClipPtr clip, float volume_scale = 1.0f);
  /// Stops every voice of the source.
  void Stop();
  void Pause();
  void UnPause();
  /// True while the source's own voice or one of its one-shots plays.
  bool is_playing() const;
  /// Seconds into the clip of the source's own voice.
  float time() const;

  AudioClipPtr clip() const { return clip_; }
  void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  float volume() const { return volume_; }
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool play_on_awake() const { return play_on_awake_; }
  void SetPlayOnAwake(bool play) { play_on_awake_ = play; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::string Label() const;
  void Prune();

  AudioClipPtr clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool play_on_awake_ = false;
  VoiceId voice_;
  struct Shot {
    VoiceId id;
    float scale;
  };
  std::vector<Shot> shots_;

  PL_FIELDS(clip_, volume_, pitch_, loop_, mute_, play_on_awake_)
};

}  // namespace engine
