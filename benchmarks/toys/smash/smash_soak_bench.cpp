// Soak of the pooled smash toys: ten minutes of simulated play at 60 fps,
// headless, on the light-bulb toy (a tap on a flying bulb four times a
// second, plus taps on empty air), the balloon board (a sweep across a row
// twice a second, refilling the board again and again) and the broken-glass
// pane (a finger held and wandering, then lifted). Resident memory is read at
// the start, after the first minute (pools filled) and at the end; the
// counters report them with the growth over the last nine minutes, which
// must stay flat (a few hundred kB of allocator noise at most). The headless
// twins record every sound and buzz for tests; those records are cleared
// every ten seconds so that only the toys' own memory is measured.
#include <benchmark/benchmark.h>

#include "benchmarks/support/toy_harness.hpp"
#include "platform/audio/audio_server_headless.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/device/device_services.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_34/light_bulb.hpp"
#include "toys/Game_34/light_bulb_controller.hpp"

#include <cmath>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

using bench_support::kFrame;

constexpr int kFramesPerMinute = 60 * 60;
constexpr int kMinutes = 10;

/// Resident set size of this process in kB (0 when /proc is not readable).
double ResidentKb() {
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  return read == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0 : 0;
}

engine::Vec2 ScreenOf(engine::Vec3 world) {
  engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
  return {p.x, p.y};
}

/// Runs ten minutes of `play` (called once per frame with the frame number before the tick) and reports memory.
void Soak(benchmark::State& state, int scene, const std::function<void(bench_support::ToyHarness&, int)>& play,
          const std::function<void(bench_support::ToyHarness&)>& report = {}) {
  for (auto _ : state) {
    bench_support::ToyHarness h(scene);
    auto& audio = static_cast<engine::AudioServerHeadless&>(h.eng->GetSystem<engine::AudioSystem>()->server());
    const double start = ResidentKb();
    double after_first_minute = 0;
    for (int f = 0; f < kMinutes * kFramesPerMinute; ++f) {
      play(h, f);
      h.eng->Tick(kFrame);
      if (f % 600 == 0) {
        audio.ClearPlays();
        engine::device::ClearRecorded();
      }
      if (f == kFramesPerMinute) after_first_minute = ResidentKb();
    }
    const double end = ResidentKb();
    state.counters["rss_start_kB"] = start;
    state.counters["rss_1min_kB"] = after_first_minute;
    state.counters["rss_end_kB"] = end;
    state.counters["rss_growth_last_9min_kB"] = end - after_first_minute;
    state.counters["components_end"] =
        static_cast<double>(h.eng->world().FindObjectsOfType<engine::Component>(true).size());
    if (report) report(h);
  }
}

void BM_SoakBulbSmash(benchmark::State& state) {
  int smashed = 0;
  Soak(state, 34, [&](bench_support::ToyHarness& h, int f) {
    h.input.pointer_down = false;
    if (f % 15 != 0) return;
    // Every quarter second: the highest bulb, or empty air when none flies.
    Game_34::LightBulb* best = nullptr;
    for (Game_34::LightBulb* b : h.eng->world().FindObjectsOfType<Game_34::LightBulb>())
      if (!best || b->transform()->position().y > best->transform()->position().y) best = b;
    h.input.pointer_down = true;
    h.input.pointer_position = best ? ScreenOf(best->transform()->position() + engine::Vec3(0, 0.3f, 0))
                                    : engine::Vec2(360, 900);
    ++smashed;
  }, [&](bench_support::ToyHarness&) {
    if (auto* c = Game_34::LightBulbController::Instance()) state.counters["bulbs_smashed"] = c->smashed();
  });
  state.counters["taps"] = smashed;
}
BENCHMARK(BM_SoakBulbSmash)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SoakBalloonBoard(benchmark::State& state) {
  Soak(state, 56, [](bench_support::ToyHarness& h, int f) {
    // A sweep of 12 frames across one of the six rows, every half second.
    const int phase = f % 30, sweep = f / 30;
    const float y = 1280.0f * (0.13f + 0.134f * (sweep % 6));
    h.input.pointer_down = phase < 12;
    h.input.pointer_position = {40.0f + phase * 55.0f, y};
  });
}
BENCHMARK(BM_SoakBalloonBoard)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SoakBrokenGlass(benchmark::State& state) {
  Soak(state, 55, [](bench_support::ToyHarness& h, int f) {
    // Held for three seconds while wandering, then lifted for one.
    const float t = f / 60.0f;
    h.input.pointer_down = std::fmod(t, 4.0f) < 3.0f;
    h.input.pointer_position = {360 + 250 * std::sin(t * 0.7f), 640 + 450 * std::sin(t * 0.43f)};
  });
}
BENCHMARK(BM_SoakBrokenGlass)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
