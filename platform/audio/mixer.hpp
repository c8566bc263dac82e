// The software mixer shared by every audio backend: sums all voices into
// float stereo at kAudioSampleRate with linear-interpolation resampling,
// click-free gain ramps, seamless loops, the listener volume and a soft peak
// limiter that keeps the output below full scale.
//
// Two sides: the main thread calls Play/Set*/Is*/Collect; one audio thread
// (the device callback, or the main thread itself for the headless twin)
// calls Render. They meet through a lock-free single-producer command ring
// and per-voice atomics; Render never allocates, locks or waits.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_server.hpp"

namespace engine {

class Mixer {
 public:
  static constexpr int kMaxVoices = 256;
  static constexpr int kRampFrames = 240;       // 5 ms: stop, pause, mute, volume
  static constexpr int kStartRampFrames = 96;   // 2 ms: fade-in of a new voice
  static constexpr int kBlockFrames = 256;      // Render works in chunks of this
  static constexpr float kLimiterThreshold = 0.9f;  // limiter target peak

  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // --- main thread ---------------------------------------------------------

  /// Queues a new voice; invalid id for an empty clip or when all slots are used.
  VoiceId Play(const VoiceDesc& desc);
  /// Sets a voice's volume (clamped to 0..1), ramped.
  void SetVolume(VoiceId id, float volume);
  /// Sets a voice's playback speed (clamped to [1/64, 16]).
  void SetPitch(VoiceId id, float pitch);
  /// Mutes/unmutes a voice with a ramp; it keeps advancing.
  void SetMuted(VoiceId id, bool muted);
  /// Turns looping on or off.
  void SetLoop(VoiceId id, bool loop);
  /// Fades out and holds the position.
  void Pause(VoiceId id);
  /// Fades in from the held position.
  void Resume(VoiceId id);
  /// Fades out and ends the voice; it reads as not playing at once.
  void Stop(VoiceId id);
  /// Stops every live voice.
  void StopAll();
  /// True while the voice exists, is not paused and was not stopped.
  bool IsPlaying(VoiceId id) const;
  /// True while the voice exists and is paused.
  bool IsPaused(VoiceId id) const;
  /// Clip read position in seconds as last published by Render (0 if absent).
  double Position(VoiceId id) const;
  /// Sets the listener volume (clamped to 0..1), ramped.
  void SetListenerVolume(float volume);
  /// The listener volume last set.
  float ListenerVolume() const { return listener_volume_; }
  /// Flushes queued commands and frees the slots (and clips) of ended voices.
  void Collect();
  /// Number of voice slots in use (live, or stopped but not yet collected).
  int VoicesInUse() const { return kMaxVoices - static_cast<int>(free_slots_.size()); }
  /// steady_clock time (ns) of the Render call that mixed the voice's first
  /// sample; 0 while it has not started. For latency measurements.
  std::int64_t StartNanos(VoiceId id) const;
  /// steady_clock time (ns) at which the last Render that broke a silence (a non-zero sample after a call
  /// whose output was all zero) finished mixing: its buffer goes to the device then. 0 before any sound.
  std::int64_t SoundOnsetNanos() const { return onset_ns_.load(std::memory_order_acquire); }
  /// steady_clock time (ns) at which the last Render with a non-zero sample finished mixing.
  std::int64_t LastSoundNanos() const { return sound_ns_.load(std::memory_order_acquire); }
  /// Whether the last Render's output had a non-zero sample.
  bool Audible() const { return audible_.load(std::memory_order_acquire); }

  // --- audio thread --------------------------------------------------------

  /// Mixes `frames` frames of interleaved stereo into `out` (overwritten).
  /// Applies queued commands first. Never allocates, locks or waits.
  void Render(float* out, int frames);

 private:
  enum class CommandType : std::uint8_t {
    kStart, kVolume, kPitch, kMuted, kLoop, kPause, kResume, kStop, kListener
  };
  struct Command {
    CommandType type = CommandType::kStart;
    bool flag = false;  // muted / loop
    bool paused = false;  // start only
    bool loop = false;    // start only
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    float value = 0.0f;   // volume / pitch / listener
    float pitch = 1.0f;   // start only
    const AudioClip* clip = nullptr;  // start only; kept alive by the main side
  };

  // Main-side view of a slot.
  enum class SlotState : std::uint8_t { kFree, kLive, kStopped };
  struct MainSlot {
    std::uint32_t generation = 0;
    SlotState state = SlotState::kFree;
    bool paused = false;
    AudioClipPtr clip;  // released by Collect once the audio side has ended it
  };

  // Audio-side voice.
  struct Voice {
    std::uint32_t generation = 0;
    const AudioClip* clip = nullptr;
    const void* data = nullptr;  // float samples when `wide`, else 16-bit
    int frames = 0;
    int channels = 1;
    bool wide = true;
    bool waiting = false;    // the clip is not ready yet
    double pos = 0.0;
    double pitch = 1.0;
    float volume = 1.0f;
    float target = 0.0f;     // gain the ramp heads for
    float gain = 0.0f;       // current (ramped) gain
    float ramp_step = 0.0f;
    int ramp_left = 0;
    bool loop = false;
    bool muted = false;
    bool paused = false;
    bool stopping = false;
    bool active = false;
    int list_index = 0;      // position in active_
  };

  // Audio -> main publication, one per slot.
  struct Status {
    std::atomic<std::uint32_t> started{0};  // generation the audio side started
    std::atomic<std::uint32_t> ended{0};    // generation the audio side ended
    std::atomic<double> pos{0.0};           // frames, valid when started == gen
    std::atomic<std::int64_t> start_ns{0};
  };

  static constexpr std::uint32_t kRingSize = 4096;  // power of two

  void Push(const Command& c);
  bool TryPushRing(const Command& c);
  const MainSlot* LiveSlot(VoiceId id) const;
  MainSlot* LiveSlot(VoiceId id);
  void Send(VoiceId id, CommandType type, float value, bool flag);

  void Apply(const Command& c, std::int64_t now_ns);
  void Retarget(Voice& v, int ramp_frames);
  void EndVoice(int slot);
  void MixVoice(int slot, float* acc, int frames);
  void Bind(Voice& v);
  template <int Channels, class Sample>
  int MixSegment(Voice& v, float* acc, int frames);
  void Limit(const float* acc, float* out, int frames);

  // Main side.
  std::array<MainSlot, kMaxVoices> slots_{};
  std::vector<std::uint32_t> free_slots_;
  std::vector<Command> overflow_;
  float listener_volume_ = 1.0f;
  bool warned_full_ = false;

  // Shared.
  std::unique_ptr<Command[]> ring_;
  alignas(64) std::atomic<std::uint32_t> ring_head_{0};  // written by main
  alignas(64) std::atomic<std::uint32_t> ring_tail_{0};  // written by audio
  std::unique_ptr<Status[]> status_;
  std::atomic<std::int64_t> onset_ns_{0};
  std::atomic<std::int64_t> sound_ns_{0};
  std::atomic<bool> audible_{false};

  // Audio side.
  std::array<Voice, kMaxVoices> voices_{};
  std::array<std::uint16_t, kMaxVoices> active_{};
  int active_count_ = 0;
  float listener_gain_ = 1.0f;
  float listener_target_ = 1.0f;
  float listener_step_ = 0.0f;
  int listener_ramp_left_ = 0;
  float limiter_env_ = 0.0f;  // peak envelope
  int limiter_hold_ = 0;
  bool was_audible_ = false;
  std::array<float, kBlockFrames * 2> acc_{};
};

}  // namespace engine
