// One frame of the domino run, headless, while a ball is shot at the row
// twice a second (Bullet stepping 30 tiles and the live balls, contacts
// clicking, balls retiring into the pool), with the objects after one and
// after three simulated minutes of shooting.
#include <benchmark/benchmark.h>

#include "benchmarks/support/toy_harness.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/scene/world.hpp"

namespace {

using bench_support::kFrame;

struct Shooter {
  bench_support::ToyHarness& h;
  engine::Vec2 target;
  int frame = 0;
  void Tick() {
    // Press on every 30th frame, release on the next.
    h.input.pointer_down = frame % 30 == 0;
    h.input.pointer_position = target;
    h.eng->Tick(kFrame);
    ++frame;
  }
};

void BM_DominoFrameShooting(benchmark::State& state) {
  bench_support::ToyHarness h(39);
  engine::GameObject* first = h.eng->world().Find("Domino_0");
  const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(first->transform()->position());
  Shooter s{h, {p.x, p.y}};
  for (int i = 0; i < 60 * 60; ++i) s.Tick();
  const size_t after_one_minute = h.eng->world().object_count();
  for (int i = 0; i < 120 * 60; ++i) s.Tick();
  const size_t after_three_minutes = h.eng->world().object_count();
  for (auto _ : state) s.Tick();
  state.counters["objects_1min"] = static_cast<double>(after_one_minute);
  state.counters["objects_3min"] = static_cast<double>(after_three_minutes);
}
BENCHMARK(BM_DominoFrameShooting)->Unit(benchmark::kMicrosecond);

}  // namespace
