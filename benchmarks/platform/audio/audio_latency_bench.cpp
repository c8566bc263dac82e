// Play-to-device latency of the SDL backend: the time from a Play call to the
// moment the device buffer holding that voice's first non-zero sample is
// mixed and handed to the device. Runs on the real device when one opens,
// else on SDL's dummy driver (whose callbacks the backend paces to the real
// rate). Reports milliseconds, the buffer size and the callback rate.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "platform/audio/audio_server_sdl.hpp"
#include "platform/log/log.hpp"

namespace engine {
namespace {

std::int64_t NowNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void BM_PlayToDeviceLatency(benchmark::State& state) {
  auto audio = std::make_unique<AudioServerSdl>();
  audio->Init();
  if (!audio->has_device() && !std::getenv("SDL_AUDIODRIVER")) {
    audio->Shutdown();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio = std::make_unique<AudioServerSdl>();
    audio->Init();
  }
  if (!audio->has_device()) {
    state.SkipWithError("no SDL audio device, not even the dummy driver");
    return;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->samples.assign(kAudioSampleRate / 10, 1e-3f);  // -60 dB: barely heard on a real device

  const double buffer_ms = 1000.0 * audio->buffer_frames() / kAudioSampleRate;
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> phase_us(0, static_cast<int>(buffer_ms * 1000.0));
  std::vector<double> samples;
  const std::uint64_t callbacks_before = audio->callbacks();
  const auto wall_start = std::chrono::steady_clock::now();

  for (auto _ : state) {
    // Silence first (the last voice's fade-out has ended), then a random phase against the device's period.
    while (audio->mixer().Audible() || NowNanos() - audio->mixer().LastSoundNanos() < 4'000'000)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    std::this_thread::sleep_for(std::chrono::microseconds(phase_us(rng)));
    const std::int64_t t0 = NowNanos();
    const VoiceId id = audio->Play({.clip = clip, .source = "bench"});
    std::int64_t heard = 0;
    while ((heard = audio->mixer().SoundOnsetNanos()) <= t0 && NowNanos() - t0 < 1'000'000'000) std::this_thread::yield();
    if (heard <= t0) {
      state.SkipWithError("a voice was not heard within 1 s");
      break;
    }
    const double seconds = static_cast<double>(heard - t0) * 1e-9;
    state.SetIterationTime(seconds);
    samples.push_back(seconds * 1000.0);
    audio->Stop(id);
    audio->Update(0.0);
  }

  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
  std::sort(samples.begin(), samples.end());
  auto pct = [&](double p) { return samples[static_cast<std::size_t>(p * (samples.size() - 1))]; };
  state.counters["buffer_frames"] = audio->buffer_frames();
  state.counters["buffer_ms"] = buffer_ms;
  state.counters["p50_ms"] = pct(0.5);
  state.counters["p99_ms"] = pct(0.99);
  state.counters["max_ms"] = samples.back();
  state.counters["callbacks_per_s"] = static_cast<double>(audio->callbacks() - callbacks_before) / wall;
  state.SetLabel("driver=" + audio->driver());
  audio->Shutdown();
}
BENCHMARK(BM_PlayToDeviceLatency)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
}  // namespace engine
