// Cost of the engine's per-frame work: components' per-frame calls, running
// tweens and waiting routines, reported per item.
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/world.hpp"
#include "platform/tween/tween.hpp"

#include <benchmark/benchmark.h>

namespace {

class Ticker : public engine::Component {
  PL_COMPONENT(Ticker)
 public:
  float value = 0;
  void Update() override { value += 1.0f; }
  engine::Routine Wait() {
    for (;;) co_await engine::WaitForSeconds(1e6f);
  }
};

void BM_FrameOfComponents(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine eng;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) engine::GameObject::Create("c")->AddComponent<Ticker>();
  eng.Tick(1.0f / 60);
  for (auto _ : state) eng.Tick(1.0f / 60);
  // Seconds per item, printed with SI prefixes (e.g. 25n = 25 ns).
  state.counters["per_component"] = benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameOfTweens(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine eng;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* go = engine::GameObject::Create("t");
    engine::tween::Move(go->transform(), {1, 2, 3}, 1e6f).SetLoops(-1);
  }
  eng.Tick(1.0f / 60);
  for (auto _ : state) eng.Tick(1.0f / 60);
  // Seconds per item, printed with SI prefixes (e.g. 25n = 25 ns).
  state.counters["per_tween"] = benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameOfWaitingRoutines(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine eng;
  const int n = static_cast<int>(state.range(0));
  auto* host = engine::GameObject::Create("r")->AddComponent<Ticker>();
  for (int i = 0; i < n; ++i) host->StartRoutine(host->Wait());
  eng.Tick(1.0f / 60);
  for (auto _ : state) eng.Tick(1.0f / 60);
  // Seconds per item, printed with SI prefixes (e.g. 25n = 25 ns).
  state.counters["per_routine"] = benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
