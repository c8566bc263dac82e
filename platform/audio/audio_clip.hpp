// A sound as float PCM at the engine's mix rate. Clips are immutable once
// made and shared by pointer between sources and the mixer.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kAudioSampleRate = 48000;

/// Interleaved float PCM, mono or stereo, at kAudioSampleRate.
struct AudioClip {
  std::string name;
  int channels = 1;
  std::vector<float> samples;  // frames * channels values, nominally -1..1
  /// How far each one-shot play (AudioSource::PlayOneShot) may stray from the clip, so that hits
  /// repeated in a row never sound identical: pitch as a fraction either way (0.03: up to 3 % higher
  /// or lower), level in dB below the clip's own. Zero keeps every play the same (a tuned note keeps
  /// its pitch at 0).
  float vary_pitch = 0;
  float vary_level_db = 0;

  int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  /// Length in seconds.
  float length() const { return static_cast<float>(frames()) / kAudioSampleRate; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
