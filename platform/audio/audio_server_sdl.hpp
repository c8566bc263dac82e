// The SDL2 audio backend: one float32 stereo 48 kHz output device with a
// small buffer (128 frames asked first, then 256), fed by the mixer from
// SDL's audio thread. Without a device (SDL audio init or open fails) it
// runs silently: Update(dt) then consumes audio like the headless twin, so
// voices still start, advance and end on time.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/mixer_audio_server.hpp"

namespace engine {

class AudioServerSdl final : public MixerAudioServer {
 public:
  AudioServerSdl() = default;
  ~AudioServerSdl() override;

  /// Opens the default output device; logs the buffer size obtained, or one
  /// line that audio is off. Returns true in both cases.
  bool Init() override;
  /// Closes the device and releases SDL's audio subsystem.
  void Shutdown() override;
  AudioBackend backend() const override { return AudioBackend::Sdl; }
  /// "sdl" with a device, "sdl-silent" without one.
  const char* Name() const override { return device_ != 0 ? "sdl" : "sdl-silent"; }
  /// Reclaims finished voices; without a device, also mixes dt of audio (not before Init: voices wait for it).
  void Update(double dt) override;

  /// True while a device is open.
  bool has_device() const { return device_ != 0; }
  /// Frames per device buffer (0 without a device).
  int buffer_frames() const { return buffer_frames_; }
  /// Name of SDL's audio driver in use ("" without a device).
  const std::string& driver() const { return driver_; }
  /// Number of device callbacks so far.
  std::uint64_t callbacks() const { return callbacks_.load(std::memory_order_relaxed); }

 private:
  static void Callback(void* user, std::uint8_t* stream, int len);

  std::uint32_t device_ = 0;  // SDL_AudioDeviceID
  bool subsystem_ = false;    // we hold a reference on SDL_INIT_AUDIO
  bool tried_ = false;        // Init ran: without a device, Update now mixes silently
  int buffer_frames_ = 0;
  std::string driver_;
  std::atomic<std::uint64_t> callbacks_{0};
  // SDL's dummy and disk drivers wait whole milliseconds between callbacks (2 ms for 128 frames: 465
  // callbacks a second instead of 375); the callback then keeps the device's real rate itself.
  bool pace_ = false;
  std::chrono::steady_clock::time_point next_callback_{};
  bool slices_asked_ = false;  // the audio thread asked for short time slices
  std::vector<float> scratch_;  // silent mode's mix target
  double frame_carry_ = 0.0;
};

}  // namespace engine
