// One frame of the bubble pop fidget, headless, with every bubble of the
// shown model popping at once: 28 fingers land on 28 bubbles in one frame
// (28 ray casts, 28 accepted pops with clicks and buzzes, 28 tweens started
// and their first shape writes with welded normals), and a frame while those
// 28 tweens run. Between samples the untimed frames let the tweens end and
// the model turn over, so the next landing pushes the bubbles back from the
// other side.
#include <benchmark/benchmark.h>

#include "benchmarks/support/toy_harness.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_57/bubble.hpp"
#include "toys/Game_57/bubble_controller.hpp"

namespace {

using bench_support::kFrame;

struct Harness : bench_support::ToyHarness {
  using ToyHarness::ToyHarness;

  Game_57::BubbleController* controller() { return Game_57::BubbleController::Instance(); }
  // One finger on every bubble of the shown model, all landing now.
  void LandEverywhere() {
    input.touches.clear();
    int id = 0;
    for (const auto& b : controller()->bubbles()) {
      engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(b->transform()->position());
      input.touches.push_back({id++, engine::TouchPhase::Began, {p.x, p.y}, {0, 0}});
    }
  }
  // Fingers up, then frames until the tweens and the turn are over.
  void Settle() {
    input.touches.clear();
    for (int i = 0; i < 40; ++i) eng->Tick(kFrame);
  }
};

void BM_BubbleFidgetFrameEveryBubblePops(benchmark::State& state) {
  Harness h(57);
  size_t popped = 0;
  for (auto _ : state) {
    state.PauseTiming();
    h.LandEverywhere();
    state.ResumeTiming();
    h.eng->Tick(kFrame);
    state.PauseTiming();
    for (const auto& b : h.controller()->bubbles()) popped += b->is_change();
    h.Settle();
    state.ResumeTiming();
  }
  state.counters["bubbles"] = static_cast<double>(h.controller()->bubbles().size());
  state.counters["popped_per_frame"] = static_cast<double>(popped) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BubbleFidgetFrameEveryBubblePops)->Unit(benchmark::kMicrosecond);

void BM_BubbleFidgetFrameEveryBubbleTweening(benchmark::State& state) {
  Harness h(57);
  int frame = 0;
  for (auto _ : state) {
    if (frame == 0) {
      state.PauseTiming();
      h.Settle();
      h.LandEverywhere();
      h.eng->Tick(kFrame);
      h.input.touches.clear();
      state.ResumeTiming();
    }
    h.eng->Tick(kFrame);  // one of the 14 frames left of the 28 tweens
    frame = (frame + 1) % 12;
  }
}
BENCHMARK(BM_BubbleFidgetFrameEveryBubbleTweening)->Unit(benchmark::kMicrosecond);

}  // namespace
