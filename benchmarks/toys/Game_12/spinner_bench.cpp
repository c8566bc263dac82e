// One frame of the spinner, headless: while it spins after a flick (the body
// turned every frame, its convex collider re-posed), and while a finger drags
// its arms round (ray cast on the press, the swept angle every frame).
#include <benchmark/benchmark.h>

#include <cmath>

#include "benchmarks/support/toy_harness.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_12/spinner_controller.hpp"

namespace {

using bench_support::kFrame;
constexpr float kPi = 3.14159265358979f;

// The toy harness with the pointer moves of a spinning finger.
struct Harness : bench_support::ToyHarness {
  using ToyHarness::ToyHarness;

  // Screen pixel on a circle of `radius` round the spinner's centre.
  engine::Vec2 OnCircle(float radius, float degrees) {
    engine::Vec3 c = engine::Camera::main()->WorldToScreenPoint(eng->world().Find("Spinner")->transform()->position());
    float a = degrees * kPi / 180;
    return engine::Vec2(c.x, c.y) + radius * engine::Vec2(std::cos(a), std::sin(a));
  }
  // A 40 degree counter-clockwise flick over 12 frames.
  void Flick() {
    input.pointer_down = true;
    input.pointer_position = OnCircle(190, -30);
    eng->Tick(kFrame);
    for (int i = 1; i <= 12; ++i) {
      input.pointer_position = OnCircle(190, -30 + 40.0f * i / 12);
      eng->Tick(kFrame);
    }
    input.pointer_down = false;
    eng->Tick(kFrame);
  }
};

void BM_SpinnerFrameSpinning(benchmark::State& state) {
  Harness h(12);
  auto* spinner = h.eng->world().FindObjectOfType<Game_12::SpinnerController>();
  h.Flick();
  for (auto _ : state) {
    if (spinner->rotate_speed() < 10) {
      state.PauseTiming();
      h.Flick();
      state.ResumeTiming();
    }
    h.eng->Tick(kFrame);
  }
  state.counters["deg_per_frame"] = spinner->rotate_speed();
}
BENCHMARK(BM_SpinnerFrameSpinning)->Unit(benchmark::kMicrosecond);

void BM_SpinnerFrameDragging(benchmark::State& state) {
  Harness h(12);
  h.input.pointer_down = true;
  h.input.pointer_position = h.OnCircle(190, -30);
  h.eng->Tick(kFrame);
  float deg = -30;
  for (auto _ : state) {
    deg += 3;
    h.input.pointer_position = h.OnCircle(190, deg);
    h.eng->Tick(kFrame);
  }
}
BENCHMARK(BM_SpinnerFrameDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
