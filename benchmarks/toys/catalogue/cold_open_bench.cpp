// The frame that opens each toy on a first visit, its sounds not rendered yet
// (the sound cache emptied before each): the whole catalogue's total and the
// slowest toy. What sound synthesis adds to the opening frames shows here.
#include <benchmark/benchmark.h>

#include "benchmarks/support/toy_harness.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/world.hpp"
#include "platform/sounds/sound_library.hpp"

#include <algorithm>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

void BM_OpenEveryToyWithColdSounds(benchmark::State& state) {
  bench_support::ToyHarness h(38);
  double total_ms = 0, worst_ms = 0;
  int worst = 0;
  for (auto _ : state) {
    total_ms = worst_ms = 0;
    for (const engine::SceneInfo* info : engine::SceneRegistry::All()) {
      if (info->index < 2) continue;
      state.PauseTiming();
      engine::sounds::AwaitRenders();  // what the previous toy asked for is not counted against this one
      engine::sounds::ClearCache();
      state.ResumeTiming();
      const auto start = Clock::now();
      bench_support::LoadToy(*h.eng, info->index);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      total_ms += ms;
      if (ms > worst_ms) {
        worst_ms = ms;
        worst = info->index;
      }
    }
  }
  state.counters["total_ms"] = total_ms;
  state.counters["worst_ms"] = worst_ms;
  state.counters["worst_toy"] = worst;
}
BENCHMARK(BM_OpenEveryToyWithColdSounds)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
