// One frame of the aquarium, headless, once the tank is full (fish entering
// every second, swimming, leaving through the side triggers into the pool),
// with the objects the scene holds after one and after three simulated
// minutes: a pooled tank stops growing once the pool has filled.
#include <benchmark/benchmark.h>

#include "benchmarks/support/toy_harness.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_59/fish.hpp"

namespace {

using bench_support::kFrame;

void Run(bench_support::ToyHarness& h, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) h.eng->Tick(kFrame);
}

void BM_AquariumFrameFullTank(benchmark::State& state) {
  bench_support::ToyHarness h(59);
  Run(h, 60);
  const size_t after_one_minute = h.eng->world().object_count();
  Run(h, 120);
  const size_t after_three_minutes = h.eng->world().object_count();
  for (auto _ : state) h.eng->Tick(kFrame);
  state.counters["swimming"] = static_cast<double>(h.eng->world().FindObjectsOfType<Game_59::Fish>().size());
  state.counters["fish_made"] = static_cast<double>(h.eng->world().FindObjectsOfType<Game_59::Fish>(true).size());
  state.counters["objects_1min"] = static_cast<double>(after_one_minute);
  state.counters["objects_3min"] = static_cast<double>(after_three_minutes);
}
BENCHMARK(BM_AquariumFrameFullTank)->Unit(benchmark::kMicrosecond);

}  // namespace
