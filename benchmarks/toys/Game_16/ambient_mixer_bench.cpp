// The ambient mixer's long loops: the frame that opens the scene (its loops
// not rendered yet, as on a first visit), how long until the loops of the
// layers heard at the start are ready behind it, and their resident size.
#include <benchmark/benchmark.h>

#include "benchmarks/support/toy_harness.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/world.hpp"

#include <chrono>
#include <memory>
#include <vector>

namespace {

using bench_support::kFrame;
using Clock = std::chrono::steady_clock;

// The loops of the layers heard at the start (a layer at zero renders its loop when its slider leaves zero).
std::vector<engine::AudioClipPtr> Loops(engine::Engine& eng) {
  std::vector<engine::AudioClipPtr> out;
  for (engine::AudioSource* a : eng.world().FindObjectsOfType<engine::AudioSource>())
    if (a->clip() && a->loop() && a->volume() > 0) out.push_back(a->clip());
  return out;
}

// Leaves for the card flip (no sources of its own) until the mixer has let go of the loops.
void Leave(engine::Engine& eng) {
  eng.world().LoadSceneImmediate(38);
  for (int i = 0; i < 10; ++i) eng.Tick(kFrame);
}

void BM_AmbientMixerOpen(benchmark::State& state) {
  bench_support::ToyHarness h(16);
  double ready_ms = 0, bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Leave(*h.eng);
    state.ResumeTiming();
    const auto start = Clock::now();
    bench_support::LoadToy(*h.eng, 16);  // builds the scene and runs its first frame
    state.PauseTiming();
    std::vector<engine::AudioClipPtr> loops = Loops(*h.eng);
    bytes = 0;
    for (const auto& clip : loops) {
      clip->WaitReady();
      bytes += static_cast<double>(clip->sample_count()) * (clip->pcm16.empty() ? sizeof(float) : sizeof(std::int16_t));
    }
    ready_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    state.ResumeTiming();
  }
  state.counters["loops_ready_ms"] = ready_ms;
  state.counters["loops_MB"] = bytes / 1e6;
}
BENCHMARK(BM_AmbientMixerOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
