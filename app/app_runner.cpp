#include "app/app_runner.hpp"

#include "app/app_targets.hpp"
#include "app/debug_inspector.hpp"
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
#include "platform/window/window_server.hpp"
#include "shell/boot/app_icon.hpp"
#include "shell/boot/boot_scene.hpp"

#include <cerrno>
#include <chrono>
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
  engine_->AddSystem<engine::AudioSystem>(
      engine::CreateAudioServer(headless_ ? engine::AudioBackend::Headless : engine::AudioBackend::Sdl));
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
  if (script_.empty()) return live;
  ScriptTargets targets = MakeScriptTargets();
  targets.set_fullscreen = [this](bool on) { window_->SetFullscreen(on); };
  return script_.Next(app_time_, live, targets);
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
  auto last = Clock::now();
  auto next_frame = last;
  while (true) {
    int fps = engine::Time::TargetFrameRate() > 0 ? engine::Time::TargetFrameRate() : 60;
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    next_frame += period;
    auto now = Clock::now();
    if (next_frame > now) {
      std::this_thread::sleep_until(next_frame);
    } else if (now - next_frame > period * 4) {
      next_frame = now;  // fell far behind: do not try to catch up
    }
    now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    // A seeded run steps a fixed frame, so that a scripted run repeats exactly.
    if (options_.seed) dt = 1.0f / static_cast<float>(fps);
    app_time_ += dt;
    engine_->Tick(dt);
    // The stored document and the reminders are read within the first frames.
    if (++frames_run_ == kStartUpFrames) start_guard.Passed();
    window_->Present();
    WriteDueCaptures(app_time_);
    bool timed_out = options_.quit_after && app_time_ >= *options_.quit_after;
    if (timed_out || engine::Application::quit_requested() || g_stop_signal) break;
  }
  // Captures asked for after the end still get written with the last frame.
  WriteDueCaptures(1e18);
  if (frames_run_ < kStartUpFrames) start_guard.Passed();  // a start-up cut short by a quit request finished
  quit_guard.Enter();
  engine_->Quit();
  Shutdown();
  quit_guard.Passed();
  return 0;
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
