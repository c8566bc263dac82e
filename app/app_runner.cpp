#include "app/app_runner.hpp"

#include "app/app_targets.hpp"
#include "app/debug_inspector.hpp"
#include "app/start_ahead.hpp"
#include "app/start_guard.hpp"
#include "platform/input/input.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/graphics/render_system.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/data_dir.hpp"
#include "platform/render/render_server.hpp"
#include "platform/time/time.hpp"
#include "platform/window/frame_presenter.hpp"
#include "platform/window/window_server.hpp"
#include "shell/boot/app_icon.hpp"
#include "shell/boot/boot_scene.hpp"
#include "shell/catalogue/home_scene.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <chrono>
#include <optional>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <fstream>
#include <thread>

namespace plumora {
namespace {
// Ctrl-C or a polite kill quits through the normal quit path (the document is saved).
volatile std::sig_atomic_t g_stop_signal = 0;
extern "C" void OnStopSignal(int) { g_stop_signal = 1; }

// PLUMORA_FRAME_STATS: the time between frames drawn, logged at quit for the benchmarks. Frames then run back
// to back, unpaced, so that the time is what one frame costs: where the driver draws a frame while the one
// before is shown, that is the slowest of drawing, showing and the loop's own work, not their sum.
class FrameStats {
 public:
  explicit FrameStats(bool on) : on_(on) {}
  bool on() const { return on_; }
  void Add(double ms) {
    if (on_) ms_.push_back(ms);
  }
  void Report(const engine::RenderStats* drawn) {
    if (!on_ || ms_.empty()) return;
    // The last two seconds at 60 frames per second: the toy on screen, past its opening.
    std::vector<double> tail(ms_.end() - std::min<size_t>(ms_.size(), 120), ms_.end());
    std::sort(tail.begin(), tail.end());
    double sum = 0;
    for (double v : tail) sum += v;
    char line[160];
    std::snprintf(line, sizeof line, "Frame stats: %zu frames, last %zu: mean %.2f ms, median %.2f ms, p95 %.2f ms",
                  ms_.size(), tail.size(), sum / tail.size(), tail[tail.size() / 2], tail[tail.size() * 95 / 100]);
    engine::Log::Info(line);
    if (drawn) {
      std::snprintf(line, sizeof line, "Frame draws: last frame %d draw calls, %d triangles", drawn->draw_calls,
                    drawn->triangles);
      engine::Log::Info(line);
    }
  }

 private:
  bool on_;
  std::vector<double> ms_;
};
}  // namespace

void AppRunner::CatchStopSignals() {
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
}

AppRunner::AppRunner(AppOptions options) : options_(std::move(options)) {}
AppRunner::~AppRunner() { Shutdown(); }

bool AppRunner::Init() {
  headless_ = options_.headless;
  engine::Application::SetHeadless(headless_);
  StartAhead ahead(!headless_);  // the font and the icons are prepared while the window opens
  if (!headless_) {
    window_ = engine::CreateWindowServer(engine::WindowBackend::Sdl);
    engine::WindowDesc desc;
    if (!window_->Init(desc)) {
      // Running invisibly would look like a hang: say so and stop; --headless is the way to run without one.
      engine::Log::Error("No window could be opened (" + window_->error() +
                         "); is there a display? Use --headless to run without a window");
      return false;
    }
    // SDL falls back to drawing offscreen when there is no display; only an explicit request may do that.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool asked_offscreen = driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
    if (!window_->HasDisplay() && !asked_offscreen) {
      engine::Log::Error("There is no display to show the window on; use --headless to run without a window");
      return false;
    }
    window_->SetIcon(shell_ui::PaintAppIcon(64));
  }
  if (headless_) {
    window_ = engine::CreateWindowServer(engine::WindowBackend::Headless);
    engine::WindowDesc desc;
    desc.create_gl_context = false;
    window_->Init(desc);
  }
  render_ = engine::CreateRenderServer(headless_ ? engine::RenderBackend::Headless : engine::RenderBackend::Gl);
  if (!render_->Init(engine::RenderDesc{})) {
    engine::Log::Error("The renderer could not start: " + render_->error());
    return false;
  }
  engine_ = std::make_unique<engine::Engine>();
  // The sound device opens once the first frame is up (AfterFirstFrame).
  engine_->AddSystem<engine::AudioSystem>(
      engine::CreateAudioServer(headless_ ? engine::AudioBackend::Headless : engine::AudioBackend::Sdl),
      /*open_later=*/!headless_);
  InstallEngineSystems(*engine_);
  engine_->AddSystem<engine::RenderSystem>(render_.get());
  InstallUi(*engine_);
  InstallDevice(*engine_, headless_);
  if (auto* render = engine_->GetSystem<engine::RenderSystem>()) {
    // F1 shows the inspector on top of everything else the frame draws.
    auto previous = render->frame_hook;
    render->frame_hook = [this, previous](engine::RenderFrame& frame) {
      if (previous) previous(frame);
      if (!window_->DebugToggled()) return;
      if (!inspector_) inspector_ = std::make_unique<DebugInspector>();
      inspector_->Draw(frame, engine::Vec2(engine::Input::MousePosition()));
    };
  }
  engine_->SetInputSource([this] { return ReadInput(); });
  if (!options_.script.empty()) {
    std::string error;
    if (!script_.LoadFile(options_.script, &error)) engine::Log::Error("--script: " + error);
  }
  UpdateScreenState();
  return true;
}

void AppRunner::UpdateScreenState() {
  auto size = window_->DrawableSize();
  // The render resolution follows the window's shape, capped at the width the app asked for.
  engine::Screen::SetDisplaySize(size.x, size.y);
  engine::Screen::State().dpi = window_->DisplayDpi();
  ApplySafeArea();
}

engine::InputState AppRunner::ReadInput() {
  engine::InputState live = window_->PollInput();
  UpdateScreenState();
  // Window pixels to render pixels.
  const engine::ScreenState& s = engine::Screen::State();
  float k = s.display_width > 0 ? static_cast<float>(s.width) / s.display_width : 1.0f;
  live.pointer_position *= k;
  for (auto& t : live.touches) {
    t.position *= k;
    t.delta *= k;
  }
  if (live.quit_requested) engine::Application::Quit();
  engine::InputState in = live;
  if (!script_.empty()) {
    ScriptTargets targets = MakeScriptTargets();
    targets.set_fullscreen = [this](bool on) { window_->SetFullscreen(on); };
    in = script_.Next(app_time_, live, targets);
  }
  // A held pointer, a finger or a tilting phone: frames keep coming while the input lasts.
  input_held_ = in.pointer_down || !in.touches.empty() || in.acceleration != last_acceleration_;
  last_acceleration_ = in.acceleration;
  return in;
}

double AppRunner::IdleWait() const {
  // Update-driven timers see time pass at least a few times a second, in steps the engine accepts.
  constexpr double kHeartbeat = 0.25;
  double wait = std::min(kHeartbeat, engine_->SecondsUntilNeeded());
  auto until = [&](double at) { wait = std::min(wait, at - app_time_); };
  for (const auto& c : options_.screenshots) until(c.at);
  for (const auto& d : options_.scene_dumps) until(d.at);
  if (options_.quit_after) until(*options_.quit_after);
  if (!script_.empty()) until(script_.NextEventAt());
  return std::max(0.0, wait);
}

void AppRunner::WriteDueCaptures(double time) {
  for (auto it = options_.screenshots.begin(); it != options_.screenshots.end();) {
    if (it->at > time) {
      ++it;
      continue;
    }
    std::string error;
    if (engine::SaveScreenshot(*render_, it->path, &error))
      engine::Log::Info("Screenshot written to " + it->path);
    else
      engine::Log::Error("Screenshot " + it->path + " not written: " + error);
    it = options_.screenshots.erase(it);
  }
  for (auto it = options_.scene_dumps.begin(); it != options_.scene_dumps.end();) {
    if (it->at > time) {
      ++it;
      continue;
    }
    std::ofstream out(it->path);
    if (out) out << engine_->world().DumpScenes().dump(2) << "\n";
    out.close();
    if (out)
      engine::Log::Info("Scene dump written to " + it->path);
    else
      engine::Log::Error("Scene dump " + it->path + " not written: " + std::strerror(errno));
    it = options_.scene_dumps.erase(it);
  }
}

int AppRunner::Run() {
  CatchStopSignals();  // also done first thing in main; a runner made elsewhere (tests) needs it too
  const std::vector<std::string> data_files{"prefs.json", "notifications.json"};
  StartGuard start_guard(engine::DataDir::Path(), "start-up", data_files);
  StartGuard quit_guard(engine::DataDir::Path(), "quit", data_files);
  // Before anything reads the data files: a start-up or a quit path that crashed sets them aside.
  if (!start_guard.BreakLoop()) quit_guard.BreakLoop();
  start_guard.Enter();
  if (!Init()) {
    start_guard.Passed();
    return 1;
  }
  shell_ui::RegisterShellScenes();
  engine_->world().LoadSceneImmediate(0);
  using Clock = std::chrono::steady_clock;
  FrameStats stats(std::getenv("PLUMORA_FRAME_STATS") != nullptr);
  auto* render = engine_->GetSystem<engine::RenderSystem>();
  // A still screen is not drawn again (the frame statistics time every frame drawn).
  if (render) render->skip_unchanged_frames = !stats.on();
  auto last = Clock::now();
  double idle_wait = 0;  // seconds the loop may sleep after one frame period; 0 while something moves
  // In a window the driver draws while the loop watches input: a press need not wait for the drawing.
  std::unique_ptr<engine::FramePresenter> presenter;
  if (!headless_) presenter = std::make_unique<engine::FramePresenter>(*window_, *render_);
  bool run_now = false;  // a press came while the driver drew the last frame: the next frame runs at once, undrawn
  std::optional<Clock::time_point> last_drawn;  // frame statistics: when the last frame drawn was done
  while (true) {
    int fps = engine::Time::TargetFrameRate() > 0 ? engine::Time::TargetFrameRate() : 60;
    const double period = 1.0 / fps;
    // Frames come a period apart while anything moves; at rest the loop sleeps until input or a due wake.
    // A press runs its frame at once; pointer motion waits for the next period.
    const double since = std::chrono::duration<double>(Clock::now() - last).count();
    const double wait = run_now || stats.on() ? 0.0 : std::max(period, idle_wait) - since;
    bool woken = wait > 0 && window_->WaitForInput(wait, period - since);
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    // A seeded run steps a fixed frame, so that a scripted run repeats exactly.
    if (options_.seed) dt = 1.0f / static_cast<float>(fps);
    app_time_ += dt;
    if (idle_wait > 0 && woken && dt > period) {
      // Input after a rest: the clocks catch up with the rest, the frame itself steps one period.
      engine_->SkipIdleTime(dt - period);
      dt = period;
    }
    if (render && window_->TakeRedrawRequest()) render->Invalidate();
    if (render) render->hold_submit = run_now;
    engine_->Tick(static_cast<float>(dt));
    if (render) render->hold_submit = false;
    // The stored document and the reminders are read within the first frames.
    if (++frames_run_ == kStartUpFrames) start_guard.Passed();
    bool drew = !render || render->submitted_last_frame();
    if (presenter) {
      const engine::FramePresenter::Result shown = presenter->Present();
      drew = shown == engine::FramePresenter::Result::kPresented;
      run_now = shown == engine::FramePresenter::Result::kInputFirst;
    } else if (drew) {
      window_->Present();
    }
    if (frames_run_ == 1) AfterFirstFrame();
    if (drew && stats.on()) {
      const auto end = Clock::now();
      if (last_drawn) stats.Add(std::chrono::duration<double, std::milli>(end - *last_drawn).count());
      last_drawn = end;
    }
    WriteDueCaptures(app_time_);
    bool timed_out = options_.quit_after && app_time_ >= *options_.quit_after;
    if (timed_out || engine::Application::quit_requested() || g_stop_signal) break;
    // A seeded run steps one fixed frame per period of real time: it never sleeps through a rest.
    idle_wait = drew || run_now || input_held_ || stats.on() || options_.seed ? 0 : IdleWait();
  }
  presenter.reset();
  // Captures asked for after the end still get written with the last frame.
  WriteDueCaptures(1e18);
  stats.Report(render_ ? &render_->stats() : nullptr);
  if (frames_run_ < kStartUpFrames) start_guard.Passed();  // a start-up cut short by a quit request finished
  quit_guard.Enter();
  engine_->Quit();
  Shutdown();
  shell_ui::StopPaintingCardPictures();
  quit_guard.Passed();
  return 0;
}

void AppRunner::AfterFirstFrame() {
  engine::Log::Info("First frame presented");
  // What the splash does not need waits until it shows: the sound device (no sound plays before; a voice started
  // earlier waits for it), the haptic probe, and the home screen's card pictures, painted on workers while the
  // splash shows (not before the first frame: they would compete with it for the cores).
  if (auto* audio = engine_->GetSystem<engine::AudioSystem>()) audio->Open();
  InstallDeviceBackend(headless_);
  shell_ui::PaintCardPicturesAhead();
}

void AppRunner::Shutdown() {
  if (engine_) {
    engine_.reset();
  }
  if (render_) {
    render_->Shutdown();
    render_.reset();
  }
  if (window_) {
    window_->Shutdown();
    window_.reset();
  }
}

}  // namespace plumora
