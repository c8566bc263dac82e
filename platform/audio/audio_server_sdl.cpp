// SDL2 audio backend. The device callback runs on SDL's audio thread and
// only calls Mixer::Render (lock-free, no allocation). SDL converts if the
// device cannot take float32 stereo at 48 kHz itself; only the buffer size
// may change. SDL_AUDIODRIVER=disk with SDL_DISKAUDIOFILE=path records the
// mix as raw float32 stereo 48 kHz; SDL_AUDIODRIVER=dummy runs the callback
// with no output. On both, the callback waits for its turn so that buffers
// go at the real rate, as a sound card takes them.
#include "platform/audio/audio_server_sdl.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

#include "platform/engine/time_slices.hpp"
#include "platform/log/log.hpp"

namespace engine {

namespace {

// alsa-lib prints its configuration errors straight to stderr: a screen of them on a machine
// without a sound card. SDL's error text says what matters, so stderr goes to /dev/null while
// the audio driver is probed and opened.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

AudioServerSdl::~AudioServerSdl() { Shutdown(); }

void AudioServerSdl::Callback(void* user, std::uint8_t* stream, int len) {
  auto* self = static_cast<AudioServerSdl*>(user);
  if (!self->slices_asked_) {  // SDL's audio thread: a mix must not wait out a drawing thread's slice
    self->slices_asked_ = true;
    RequestShortTimeSlices();
  }
  const int frames = len / static_cast<int>(2 * sizeof(float));
  if (self->pace_) {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(frames) / kAudioSampleRate));
    const auto now = Clock::now();
    if (now > self->next_callback_ + period) self->next_callback_ = now;  // first call, or late: start afresh
    std::this_thread::sleep_until(self->next_callback_);
    self->next_callback_ += period;
  }
  self->mixer_.Render(reinterpret_cast<float*>(stream), frames);
  self->callbacks_.fetch_add(1, std::memory_order_relaxed);
}

bool AudioServerSdl::Init() {
  if (device_ != 0) return true;
  tried_ = true;
  frame_carry_ = 0.0;
  if (!subsystem_) {
    int failed = 0;
    {
      QuietStderr quiet;
      failed = SDL_InitSubSystem(SDL_INIT_AUDIO);
    }
    if (failed != 0) {
      Log::Info(std::string("audio: off (SDL audio unavailable: ") + SDL_GetError() + ")");
      return true;
    }
    subsystem_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = kAudioSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.callback = &AudioServerSdl::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  {
    QuietStderr quiet;
    for (const Uint16 frames : {Uint16{128}, Uint16{256}}) {
      want.samples = frames;
      device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
      if (device_ != 0) break;
    }
  }
  if (device_ == 0) {
    // The subsystem stays up until Shutdown: taking it down blocks for about 100 ms, which start-up
    // should not wait for.
    Log::Info(std::string("audio: off (no output device: ") + SDL_GetError() + ")");
    return true;
  }
  buffer_frames_ = have.samples;
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver ? driver : "";
  pace_ = driver_ == "dummy" || driver_ == "disk";
  next_callback_ = {};
  slices_asked_ = false;
  Log::Info("audio: SDL driver '" + driver_ + "', 48000 Hz stereo float32, buffer " +
           std::to_string(buffer_frames_) + " frames");
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioServerSdl::Shutdown() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // joins the audio thread
    device_ = 0;
  }
  if (subsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }
  buffer_frames_ = 0;
  driver_.clear();
  tried_ = false;
  // No callback runs any more: finish the voices on this thread.
  mixer_.StopAll();
  scratch_.resize(2 * Mixer::kBlockFrames);
  for (int i = 0; i * Mixer::kBlockFrames < 2 * Mixer::kRampFrames; ++i) {
    mixer_.Collect();
    mixer_.Render(scratch_.data(), Mixer::kBlockFrames);
  }
  mixer_.Collect();
}

void AudioServerSdl::Update(double dt) {
  if (device_ != 0 || !tried_ || !(dt > 0.0)) {
    mixer_.Collect();
    return;
  }
  // Silent mode: consume dt of audio so that the voices keep real time.
  const double exact = dt * kAudioSampleRate + frame_carry_;
  const double whole = std::floor(exact);
  frame_carry_ = exact - whole;
  scratch_.resize(2 * Mixer::kBlockFrames);
  for (auto left = static_cast<long long>(whole); left > 0; left -= Mixer::kBlockFrames) {
    mixer_.Collect();
    mixer_.Render(scratch_.data(), static_cast<int>(std::min<long long>(left, Mixer::kBlockFrames)));
  }
  mixer_.Collect();
}

}  // namespace engine
