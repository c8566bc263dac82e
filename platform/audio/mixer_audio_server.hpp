// Shared base of the audio backends: every voice call goes to one Mixer.
// A backend adds only how the mixer is driven (a device callback, or the
// Update clock) and its own Init/Shutdown/Update.
#pragma once

#include "platform/audio/audio_server.hpp"
#include "platform/audio/mixer.hpp"

namespace engine {

class MixerAudioServer : public AudioServer {
 public:
  VoiceId Play(const VoiceDesc& desc) override { return mixer_.Play(desc); }
  void SetVolume(VoiceId id, float volume) override { mixer_.SetVolume(id, volume); }
  void SetPitch(VoiceId id, float pitch) override { mixer_.SetPitch(id, pitch); }
  void SetMuted(VoiceId id, bool muted) override { mixer_.SetMuted(id, muted); }
  void SetLoop(VoiceId id, bool loop) override { mixer_.SetLoop(id, loop); }
  void Pause(VoiceId id) override { mixer_.Pause(id); }
  void Resume(VoiceId id) override { mixer_.Resume(id); }
  void Stop(VoiceId id) override { mixer_.Stop(id); }
  void StopAll() override { mixer_.StopAll(); }
  bool IsPlaying(VoiceId id) const override { return mixer_.IsPlaying(id); }
  bool IsPaused(VoiceId id) const override { return mixer_.IsPaused(id); }
  double Position(VoiceId id) const override { return mixer_.Position(id); }
  void SetListenerVolume(float volume) override { mixer_.SetListenerVolume(volume); }
  float ListenerVolume() const override { return mixer_.ListenerVolume(); }

  /// The mixer behind this server (statistics, tests).
  const Mixer& mixer() const { return mixer_; }

 protected:
  Mixer mixer_;
};

}  // namespace engine
