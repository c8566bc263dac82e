// The headless twin of the audio server: no device. Update(dt) mixes dt
// seconds of audio (in blocks, so voices end on time) and throws it away
// after keeping the last mix for inspection; every Play is recorded.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/mixer_audio_server.hpp"

namespace engine {

/// One recorded Play call.
struct PlayRecord {
  std::string source;   // VoiceDesc::source
  std::string clip;     // clip name ("" without clip)
  double time = 0.0;    // seconds on the twin's clock when Play was called
  float volume = 1.0f;  // as requested
  float pitch = 1.0f;   // as requested
  bool muted = false;
  bool loop = false;
  VoiceId id;           // what Play returned (invalid if nothing plays)
};

class AudioServerHeadless final : public MixerAudioServer {
 public:
  /// Resets the clock and the recording; always succeeds.
  bool Init() override;
  /// Stops every voice (mixing their short fades).
  void Shutdown() override;
  AudioBackend backend() const override { return AudioBackend::Headless; }
  const char* Name() const override { return "headless"; }
  /// Records the call, then plays as the real backend would.
  VoiceId Play(const VoiceDesc& desc) override;
  /// Mixes dt seconds of audio (fractions of a frame carry over) and advances the clock.
  void Update(double dt) override;

  /// Every Play since Init (or ClearPlays), in call order.
  const std::vector<PlayRecord>& plays() const { return plays_; }
  /// Forgets the recorded plays.
  void ClearPlays() { plays_.clear(); }
  /// Seconds of audio consumed since Init.
  double time() const { return time_; }
  /// Interleaved stereo mixed by the last Update.
  const std::vector<float>& last_mix() const { return last_mix_; }
  /// Largest absolute sample of the last Update's mix.
  float last_peak() const { return last_peak_; }
  /// Largest absolute sample mixed since the last ResetPeak (or Init).
  float peak_since_reset() const { return peak_since_reset_; }
  void ResetPeak() { peak_since_reset_ = 0.0f; }

 private:
  std::vector<PlayRecord> plays_;
  std::vector<float> last_mix_;
  double time_ = 0.0;
  double frame_carry_ = 0.0;
  float last_peak_ = 0.0f;
  float peak_since_reset_ = 0.0f;
};

}  // namespace engine
