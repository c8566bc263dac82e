// Mixer cost: 32 voices (mono and stereo, resampled and looped) mixed in
// device-sized blocks. core_pct is the share of one core, in percent, that
// one second of mixed audio takes.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/mixer.hpp"

namespace engine {
namespace {

AudioClipPtr NoiseClip(int channels, double seconds, unsigned seed) {
  auto c = std::make_shared<AudioClip>();
  c->channels = channels;
  const int frames = static_cast<int>(seconds * kAudioSampleRate);
  c->samples.resize(static_cast<std::size_t>(frames * channels));
  unsigned x = seed;
  for (float& s : c->samples) {
    x = x * 1664525u + 1013904223u;
    s = 0.1f * (static_cast<float>(x >> 8) / 8388608.0f - 1.0f);
  }
  return c;
}

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

void BM_Mix32Voices(benchmark::State& state) {
  const int block = static_cast<int>(state.range(0));
  const bool resample = state.range(1) != 0;
  Mixer mixer;
  std::vector<AudioClipPtr> clips;
  for (int i = 0; i < 32; ++i) {
    clips.push_back(NoiseClip(i % 4 == 0 ? 2 : 1, 1.0 + 0.1 * i, 17u + static_cast<unsigned>(i)));
    VoiceDesc d;
    d.clip = clips.back();
    d.volume = 0.5f;
    d.pitch = resample ? 0.7f + 0.03f * static_cast<float>(i) : 1.0f;
    d.loop = true;  // every voice stays alive for the whole run
    mixer.Play(d);
  }
  std::vector<float> out(static_cast<std::size_t>(block) * 2);
  const double cpu_start = ThreadCpuSeconds();
  for (auto _ : state) {
    mixer.Render(out.data(), block);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  const double cpu = ThreadCpuSeconds() - cpu_start;
  const double audio_seconds = static_cast<double>(state.iterations()) * block / kAudioSampleRate;
  state.counters["core_pct"] = 100.0 * cpu / audio_seconds;  // % of one core per second of audio
  state.counters["voices"] = 32;
  state.SetItemsProcessed(state.iterations() * block);
}
BENCHMARK(BM_Mix32Voices)
    ->ArgNames({"block", "resample"})
    ->Args({128, 0})
    ->Args({128, 1})
    ->Args({256, 1})
    ->Args({1024, 1});

}  // namespace
}  // namespace engine
