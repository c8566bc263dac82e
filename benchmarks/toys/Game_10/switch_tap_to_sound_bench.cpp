// Tap-to-sound on the switch board, in a real window: from the moment a press
// is pushed into SDL's event queue to the moment the device buffer holding the
// first non-zero sample of the click it causes is finished by the mixer and
// handed to the device (the audio callback returns it). The sample then plays
// within that buffer's 2.67 ms (128 frames at 48 kHz) on a paced device.
//
// Everything is the app's own path: the SDL window under the display (Xvfb
// with Mesa's software renderer in CI), the GL renderer drawing the board
// with its UI, the engine frame loop run as the app runs it (wait for input
// or the next 60 Hz period, frame, present), SDL's event queue, the switch's
// ray cast and its click through SoundBase, and the SDL audio backend with a
// 128-frame buffer whose callbacks come at the device's real rate (on SDL's
// dummy driver the backend paces them itself).
//
// A finger thread presses the 3D switches in turn at random moments, so a
// press lands anywhere in a frame: in the wait, in the update, in the drawing
// or in the present. Two cases: every frame drawn (the board animating all
// the time, the harsh case) and the app's own rule (a still screen is not
// drawn again, the loop sleeps); each with the app's presenter (the loop
// watches input while the driver draws, a press runs its frame at once) and
// without it (each frame presented as soon as it is submitted), to compare.
// Reported: mean, p99 and max in ms, the frames shown and their mean cost
// from frame start to present, the frames run undrawn to answer a press, and
// the engine tick's mean and p99 (what a press that lands in it waits for),
// and the p99 of the part until the loop read the press from the window,
// also for each part of the loop a press landed in (waiting for the period,
// the tick, presenting).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/app_targets.hpp"
#include "benchmarks/support/toy_harness.hpp"
#include "platform/audio/audio_server_sdl.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/render_system.hpp"
#include "platform/render/render_server.hpp"
#include "platform/scene/world.hpp"
#include "platform/window/frame_presenter.hpp"
#include "platform/window/window_server.hpp"
#include "toys/Game_10/switch_button_3d.hpp"

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t NowNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

double Mean(const std::vector<double>& v) {
  return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// Presses the targets in turn from its own thread, as a user's finger does: each press waits until the
// last click has died away and its release has gone, then comes after a random pause.
class Finger {
 public:
  /// `read_at`: when the loop last read a press from the window (steady clock, ns).
  /// `phase`: what the loop is doing (a LoopPhase), read at each press.
  Finger(std::uint32_t window_id, std::vector<SDL_Point> targets, const engine::Mixer& mixer,
         const std::atomic<std::int64_t>& read_at, const std::atomic<int>& phase)
      : window_id_(window_id), targets_(std::move(targets)), mixer_(mixer), read_at_(read_at), phase_(phase),
        thread_([this] { Run(); }) {}
  ~Finger() {
    stop_ = true;
    thread_.join();
  }
  /// Latencies measured so far (ms); read after taps() reached the count wanted.
  int taps() const { return taps_.load(std::memory_order_acquire); }
  double latency(int i) const { return latency_ms_[static_cast<size_t>(i)]; }
  /// Of that, the part until the frame loop read the press (ms).
  double read_latency(int i) const { return read_ms_[static_cast<size_t>(i)]; }
  /// What the loop was doing when the press was pushed.
  int phase(int i) const { return phase_at_[static_cast<size_t>(i)]; }
  bool failed() const { return failed_.load(); }

 private:
  static constexpr int kMaxTaps = 4096;

  void Push(Uint32 type, SDL_Point at) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = window_id_;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = at.x;
    e.button.y = at.y;
    SDL_PushEvent(&e);
  }

  // Waits until `done` holds, up to `limit`; false on time-out or stop.
  template <class F>
  bool WaitFor(F done, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (!done()) {
      if (stop_ || Clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return true;
  }

  void Run() {
    std::mt19937 rng(10);
    // Pauses between a release and the next press: presses land at every phase of the frame.
    std::uniform_int_distribution<int> pause_us(30'000, 90'000);
    size_t turn = 0;
    latency_ms_.resize(kMaxTaps);
    read_ms_.resize(kMaxTaps);
    phase_at_.resize(kMaxTaps);
    while (!stop_ && taps_.load() < kMaxTaps) {
      // Silence first, so that the next sound is this press's click.
      auto silent = [&] { return !mixer_.Audible() && NowNanos() - mixer_.LastSoundNanos() > 20'000'000; };
      if (!WaitFor(silent, std::chrono::seconds(5))) break;
      std::this_thread::sleep_for(std::chrono::microseconds(pause_us(rng)));
      if (stop_) break;
      const SDL_Point at = targets_[turn++ % targets_.size()];
      const std::int64_t pressed = NowNanos();
      const int phase = phase_.load();
      Push(SDL_MOUSEBUTTONDOWN, at);
      if (!WaitFor([&] { return mixer_.SoundOnsetNanos() > pressed; }, std::chrono::seconds(2))) {
        if (!stop_) failed_ = true;
        break;
      }
      const int n = taps_.load();
      latency_ms_[static_cast<size_t>(n)] = static_cast<double>(mixer_.SoundOnsetNanos() - pressed) * 1e-6;
      read_ms_[static_cast<size_t>(n)] = static_cast<double>(read_at_.load() - pressed) * 1e-6;
      phase_at_[static_cast<size_t>(n)] = phase;
      taps_.store(n + 1, std::memory_order_release);
      std::this_thread::sleep_for(std::chrono::milliseconds(40));  // the finger rests on the switch
      Push(SDL_MOUSEBUTTONUP, at);
      // Each switch flips for 0.1 s; the targets alternate, so none is pressed mid-flip.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  std::uint32_t window_id_;
  std::vector<SDL_Point> targets_;
  const engine::Mixer& mixer_;
  std::vector<double> latency_ms_;
  std::vector<double> read_ms_;
  std::vector<int> phase_at_;
  const std::atomic<std::int64_t>& read_at_;
  const std::atomic<int>& phase_;
  std::atomic<int> taps_{0};
  std::atomic<bool> stop_{false};
  std::atomic<bool> failed_{false};
  std::thread thread_;
};

// Where a press lands in the loop.
enum LoopPhase { kPeriodWait, kTick, kPresent, kPhases };
constexpr const char* kPhaseNames[kPhases] = {"period_wait", "tick", "present"};

void BM_SwitchTapToSound(benchmark::State& state) {
  const bool draw_every_frame = state.range(0) != 0;
  const bool watch_input = state.range(1) != 0;  // off: each frame presented as soon as it is submitted
  const bench_support::TempDataDir data_dir;
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card needed

  std::unique_ptr<engine::WindowServer> window = engine::CreateWindowServer(engine::WindowBackend::Sdl);
  engine::WindowDesc desc;
  desc.width = 720;
  desc.height = 1280;
  desc.resizable = false;
  desc.high_dpi = false;
  if (!window->Init(desc) || !window->HasDisplay()) {
    state.SkipWithError("no window on a display (set DISPLAY, e.g. under Xvfb)");
    return;
  }
  const std::uint32_t window_id = SDL_GetWindowID(SDL_GL_GetCurrentWindow());  // the context may move to a thread
  std::unique_ptr<engine::RenderServer> render = engine::CreateRenderServer(engine::RenderBackend::Gl);
  if (!render->Init({})) {
    state.SkipWithError("the GL renderer did not start");
    return;
  }
  {
    auto engine = std::make_unique<engine::Engine>();
    auto* audio = engine->AddSystem<engine::AudioSystem>(std::make_unique<engine::AudioServerSdl>());
    auto* device = static_cast<engine::AudioServerSdl*>(&audio->server());
    plumora::InstallEngineSystems(*engine);
    auto* render_system = engine->AddSystem<engine::RenderSystem>(render.get());
    plumora::InstallUi(*engine);
    render_system->skip_unchanged_frames = !draw_every_frame;
    if (!device->has_device() || device->buffer_frames() != 128) {
      state.SkipWithError("no SDL audio device with a 128-frame buffer");
      return;
    }
    const engine::IVec2 size = window->DrawableSize();
    engine::Screen::SetDisplaySize(size.x, size.y);
    std::atomic<std::int64_t> press_read_at{0};
    engine->SetInputSource([&window, &press_read_at, down = false]() mutable {
      const engine::InputState& in = window->PollInput();
      if (in.pointer_down && !down) press_read_at = NowNanos();
      down = in.pointer_down;
      return in;
    });
    bench_support::BuildToyShellManagers(*engine);
    bench_support::LoadToy(*engine, 10);

    // Window units (origin top left) of every 3D switch that stays where it is pressed (a slider's knob
    // travels away from its centre): the render size is the window's here.
    std::vector<SDL_Point> targets;
    for (auto* sw : engine->world().FindObjectsOfType<Game_10::SwitchButton3D>()) {
      if (glm::length(sw->stateOn.pos - sw->stateOff.pos) > 0.1f) continue;
      const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(sw->transform()->position());
      targets.push_back({static_cast<int>(p.x), size.y - 1 - static_cast<int>(p.y)});
    }
    if (targets.size() < 2) {
      state.SkipWithError("the switch board scene has fewer than two 3D switches to press");
      return;
    }

    // The app's frame loop: frames a 60 Hz period apart, a press wakes the wait at once, and a press that
    // comes while the driver draws a frame runs the next frame at once, undrawn.
    const double period = 1.0 / 60.0;
    std::optional<engine::FramePresenter> presenter;
    if (watch_input) presenter.emplace(*window, *render);
    auto last = Clock::now();
    bool run_now = false;
    std::vector<double> frame_ms;
    std::vector<double> tick_ms;  // the loop's own part of a frame (update, building and handing over the frame)
    int held = 0;  // frames run undrawn to answer a press at once
    std::atomic<int> phase{kPeriodWait};
    auto frame = [&] {
      const double since = std::chrono::duration<double>(Clock::now() - last).count();
      const double wait = run_now ? 0.0 : period - since;
      phase = kPeriodWait;
      if (wait > 0) window->WaitForInput(wait, wait);
      phase = kTick;
      const auto now = Clock::now();
      render_system->hold_submit = run_now;
      engine->Tick(std::chrono::duration<float>(now - last).count());
      tick_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - now).count());
      render_system->hold_submit = false;
      last = now;
      bool shown = render_system->submitted_last_frame();
      phase = kPresent;
      if (presenter) {
        const engine::FramePresenter::Result result = presenter->Present();
        run_now = result == engine::FramePresenter::Result::kInputFirst;
        shown = result == engine::FramePresenter::Result::kPresented;
        held += run_now;
      } else if (shown) {
        window->Present();
      }
      if (shown) frame_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - now).count());
    };
    for (int i = 0; i < 30; ++i) frame();  // past the first draws

    std::vector<double> latencies;
    std::vector<double> read_latencies;
    std::vector<double> read_by_phase[kPhases];
    {
      Finger finger(window_id, targets, device->mixer(), press_read_at, phase);
      frame_ms.clear();
      tick_ms.clear();
      held = 0;
      for (auto _ : state) {
        const int want = static_cast<int>(latencies.size()) + 1;
        while (finger.taps() < want && !finger.failed()) frame();
        if (finger.failed()) break;
        latencies.push_back(finger.latency(want - 1));
        read_latencies.push_back(finger.read_latency(want - 1));
        read_by_phase[finger.phase(want - 1)].push_back(read_latencies.back());
        state.SetIterationTime(latencies.back() * 1e-3);
      }
      if (finger.failed()) state.SkipWithError("a press played no sound within 2 s");
    }
    if (!latencies.empty()) {
      state.counters["mean_ms"] = Mean(latencies);
      state.counters["p99_ms"] = Percentile(latencies, 0.99);
      state.counters["read_p99_ms"] = Percentile(read_latencies, 0.99);
      // Per phase: the share of presses that landed in it and their press-to-read p99.
      for (int p = 0; p < kPhases; ++p) {
        if (read_by_phase[p].empty()) continue;
        state.counters[std::string(kPhaseNames[p]) + "_share"] =
            static_cast<double>(read_by_phase[p].size()) / static_cast<double>(read_latencies.size());
        state.counters[std::string(kPhaseNames[p]) + "_read_p99_ms"] = Percentile(read_by_phase[p], 0.99);
      }
      state.counters["max_ms"] = *std::max_element(latencies.begin(), latencies.end());
      state.counters["frames_shown"] = static_cast<double>(frame_ms.size());
      state.counters["frames_undrawn"] = held;
      if (!frame_ms.empty()) state.counters["drawn_frame_ms"] = Mean(frame_ms);
      if (!tick_ms.empty()) state.counters["tick_ms"] = Mean(tick_ms), state.counters["tick_p99_ms"] = Percentile(tick_ms, 0.99);
      state.counters["buffer_frames"] = device->buffer_frames();
      state.SetLabel(std::string(draw_every_frame ? "every frame drawn" : "still frames skipped") +
                     (watch_input ? ", input watched while the driver draws" : ", frames presented at once") +
                     ", audio driver " + device->driver());
    }
    engine.reset();  // the world goes before the device
  }
  render->Shutdown();
  window->Shutdown();
}
BENCHMARK(BM_SwitchTapToSound)
    ->ArgNames({"draw_every_frame", "watch_input"})
    ->ArgsProduct({{1, 0}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(150);

}  // namespace
