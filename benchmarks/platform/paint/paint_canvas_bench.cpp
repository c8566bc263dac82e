// Painting kit: one frame of a finger wiping a 1024 x 1024 texture (a 48-pixel
// soft brush moving 40 pixels per frame round a circle), without and with the
// counter of pixels left to wipe, and the cost of reading that counter.
#include "platform/paint/paint_canvas.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using engine::Vec2;

engine::TexturePtr Solid(int size, uint8_t r, uint8_t a) {
  auto t = std::make_shared<engine::TextureData>();
  t->width = t->height = size;
  t->rgba.resize(size_t(size) * size * 4);
  for (size_t i = 0; i < t->rgba.size(); i += 4) t->rgba[i] = r, t->rgba[i + 1] = r, t->rgba[i + 2] = r, t->rgba[i + 3] = a;
  return t;
}

void Wipe(benchmark::State& state, bool counting) {
  constexpr int kSize = 1024;
  auto tex = Solid(kSize, 120, 240);
  auto clean = Solid(kSize, 230, 15);
  engine::paint::PaintCanvas canvas(tex);
  canvas.SetStart(Solid(kSize, 120, 240), engine::Color(1, 1, 1, 1));
  canvas.SetSource(clean);
  canvas.Reset();
  if (counting) canvas.TrackTarget(clean, 24);
  engine::paint::BrushDesc brush;
  brush.radius_px = 48;
  brush.hardness = 0.55f;
  brush.strength = 0.75f;
  // 40 pixels per frame along a circle of radius 380: the finger never rests on painted-out pixels for long.
  const float step = 40.0f / 380.0f;
  float angle = 0;
  Vec2 last(512 + 380, 512);
  int frames = 0;
  for (auto _ : state) {
    angle += step;
    const Vec2 now(512 + 380 * std::cos(angle), 512 + 380 * std::sin(angle));
    benchmark::DoNotOptimize(canvas.Stroke(last, now, brush));
    last = now;
    if (++frames % 200 == 0) {  // keep the pane dirty, as the toy does; outside the timing
      state.PauseTiming();
      canvas.Reset();
      state.ResumeTiming();
    }
  }
}

void BM_PaintFrame1024(benchmark::State& state) { Wipe(state, false); }
void BM_PaintFrame1024Counting(benchmark::State& state) { Wipe(state, true); }

void BM_CounterRead(benchmark::State& state) {
  auto tex = Solid(1024, 120, 240);
  engine::paint::PaintCanvas canvas(tex);
  canvas.TrackTarget(Solid(1024, 230, 15), 24);
  for (auto _ : state) benchmark::DoNotOptimize(canvas.differing_ratio());
}

// Full recount, paid only when the target is set or the pane is reset.
void BM_CounterRecount1024(benchmark::State& state) {
  auto tex = Solid(1024, 120, 240);
  auto clean = Solid(1024, 230, 15);
  engine::paint::PaintCanvas canvas(tex);
  for (auto _ : state) canvas.TrackTarget(clean, 24);
}

BENCHMARK(BM_PaintFrame1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFrame1024Counting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CounterRead)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_CounterRecount1024)->Unit(benchmark::kMicrosecond);

}  // namespace
