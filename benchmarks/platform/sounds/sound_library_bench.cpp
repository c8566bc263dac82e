// Render cost of the synthesised sounds: the whole catalogue (what an export
// or a cold start of every toy pays) and each family on its own.
#include <benchmark/benchmark.h>

#include "platform/sounds/sound_library.hpp"

namespace {

using engine::sounds::KindOf;
using engine::sounds::Names;
using engine::sounds::Render;
using engine::sounds::SoundKind;

void RenderKind(benchmark::State& state, std::optional<SoundKind> only) {
  double seconds = 0;
  for (auto _ : state) {
    seconds = 0;
    for (const std::string& name : Names()) {
      if (only && KindOf(name) != only) continue;
      auto clip = Render(name);
      seconds += clip->length();
      benchmark::DoNotOptimize(clip);
    }
  }
  state.counters["audio_s"] = seconds;
  state.counters["realtime_x"] = benchmark::Counter(seconds * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_RenderAll(benchmark::State& state) { RenderKind(state, std::nullopt); }
void BM_RenderOneShots(benchmark::State& state) { RenderKind(state, SoundKind::kOneShot); }
void BM_RenderToyLoops(benchmark::State& state) { RenderKind(state, SoundKind::kLoop); }
void BM_RenderAmbient(benchmark::State& state) { RenderKind(state, SoundKind::kAmbient); }

BENCHMARK(BM_RenderAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderOneShots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderToyLoops)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderAmbient)->Unit(benchmark::kMillisecond);

}  // namespace
