// A sound as PCM at the engine's mix rate, float or (at half the memory, as
// the sound library keeps its clips) 16-bit. Clips are immutable once ready and shared by pointer
// between sources and the mixer. A clip may be handed out before its samples
// exist (rendered on a worker): until ready() it reads as empty, and the
// mixer starts a voice of it the moment it becomes ready.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/page_allocator.hpp"

namespace engine {

inline constexpr int kAudioSampleRate = 48000;
/// Full scale of 16-bit samples: sample 32767 is 1.0 (the WAV export's rounding).
inline constexpr float kPcm16Scale = 32767.0f;

/// Interleaved PCM, mono or stereo, at kAudioSampleRate: `samples` (float) or `pcm16`, never both.
struct AudioClip {
  std::string name;
  int channels = 1;
  std::vector<float> samples;         // frames * channels values, nominally -1..1
  std::vector<std::int16_t, PageAllocator<std::int16_t>> pcm16;  // or frames * channels values of kPcm16Scale
  /// How far each one-shot play (AudioSource::PlayOneShot) may stray from the clip, so that hits
  /// repeated in a row never sound identical: pitch as a fraction either way (0.03: up to 3 % higher
  /// or lower), level in dB below the clip's own. Zero keeps every play the same (a tuned note keeps
  /// its pitch at 0).
  float vary_pitch = 0;
  float vary_level_db = 0;

  AudioClip() = default;
  /// Copies of a ready clip (a pending one is shared by pointer only).
  AudioClip(const AudioClip& o)
      : name(o.name), channels(o.channels), samples(o.samples), pcm16(o.pcm16), vary_pitch(o.vary_pitch),
        vary_level_db(o.vary_level_db) {}
  AudioClip& operator=(const AudioClip& o) {
    name = o.name;
    channels = o.channels;
    samples = o.samples;
    pcm16 = o.pcm16;
    vary_pitch = o.vary_pitch;
    vary_level_db = o.vary_level_db;
    return *this;
  }

  /// False while the samples of a clip handed out early are being rendered; channels and samples
  /// may be read only once this is true (the renderer publishes them with it).
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  /// Blocks until ready().
  void WaitReady() const { ready_.wait(false, std::memory_order_acquire); }
  /// For the renderer: marks a clip handed out before its samples exist, then publishes them.
  void MarkPending() { ready_.store(false, std::memory_order_relaxed); }
  void MarkReady() {
    ready_.store(true, std::memory_order_release);
    ready_.notify_all();
  }

  /// Number of interleaved values (0 while not ready).
  std::size_t sample_count() const { return !ready() ? 0 : pcm16.empty() ? samples.size() : pcm16.size(); }
  /// Interleaved value `i` as float, whichever way the clip stores it.
  float sample(std::size_t i) const { return pcm16.empty() ? samples[i] : pcm16[i] / kPcm16Scale; }
  int frames() const { return channels > 0 ? static_cast<int>(sample_count()) / channels : 0; }
  /// Length in seconds.
  float length() const { return static_cast<float>(frames()) / kAudioSampleRate; }

 private:
  std::atomic<bool> ready_{true};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
