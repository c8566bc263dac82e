// Painting the home grid's card pictures: every registered toy's picture at the
// card's 256 px, one after another on this thread (what the home scene's workers
// share between them when it repaints pictures dropped while a toy was open).
#include <benchmark/benchmark.h>

#include "platform/scene/scene.hpp"
#include "shell/catalogue/home_scene.hpp"

#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void BM_PaintEveryCardPicture(benchmark::State& state) {
  const std::vector<const engine::SceneInfo*> toys = shell_ui::ToyScenes();
  double total_ms = 0, worst_ms = 0;
  int worst = 0;
  for (auto _ : state) {
    total_ms = worst_ms = 0;
    for (const engine::SceneInfo* info : toys) {
      const auto start = Clock::now();
      benchmark::DoNotOptimize(shell_ui::PaintCardPicture(*info));
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      total_ms += ms;
      if (ms > worst_ms) {
        worst_ms = ms;
        worst = info->index;
      }
    }
  }
  state.counters["cards"] = static_cast<double>(toys.size());
  state.counters["total_ms"] = total_ms;
  state.counters["worst_ms"] = worst_ms;
  state.counters["worst_toy"] = worst;
}
BENCHMARK(BM_PaintEveryCardPicture)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
