// One frame of the pop-it board, headless, while every one of its bubbles is
// popping at once: 36 pop tweens, 36 per-frame shape writes with welded
// normals, the pointer ray and physics, and the clicks mixed by the headless
// audio server. For comparison, a frame of the board at rest.
#include <benchmark/benchmark.h>

#include "benchmarks/support/toy_harness.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_63/poppop.hpp"

namespace {

using bench_support::kFrame;
using Harness = bench_support::ToyHarness;

void BM_PopItFrameAllBubblesPopping(benchmark::State& state) {
  Harness h(63);
  auto bubbles = h.eng->world().FindObjectsOfType<Game_63::Poppop>();
  // Back to rest at once and popped again from the front: every bubble tweens for 0.25 s.
  auto pop_all = [&] {
    for (Game_63::Poppop* p : bubbles) {
      p->OnReset();
      p->OnEnter({});
    }
  };
  pop_all();
  for (auto _ : state) {
    if (!bubbles.front()->is_change()) {
      state.PauseTiming();
      pop_all();
      state.ResumeTiming();
    }
    h.eng->Tick(kFrame);
  }
  state.counters["bubbles"] = static_cast<double>(bubbles.size());
}
BENCHMARK(BM_PopItFrameAllBubblesPopping)->Unit(benchmark::kMicrosecond);

void BM_PopItFrameAtRest(benchmark::State& state) {
  Harness h(63);
  for (auto _ : state) h.eng->Tick(kFrame);
}
BENCHMARK(BM_PopItFrameAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace
