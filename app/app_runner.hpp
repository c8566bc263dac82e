// Runs the app: makes the window, render and audio servers (or their
// headless twins), the engine and its systems, loads the boot scene and
// drives frames until quit, writing the timed screenshots and scene dumps.
#pragma once

#include "app/app_options.hpp"
#include "app/script_runner.hpp"
#include "platform/math/math_types.hpp"

#include <memory>

namespace engine {
class Engine;
class WindowServer;
class RenderServer;
}  // namespace engine

namespace plumora {

class AppRunner {
 public:
  /// Turns SIGINT and SIGTERM into a quit request that the frame loop honours (the quit path runs).
  static void CatchStopSignals();
  explicit AppRunner(AppOptions options);
  ~AppRunner();
  /// Runs until quit; returns the exit status.
  int Run();

 private:
  bool Init();
  void Shutdown();
  engine::InputState ReadInput();
  void WriteDueCaptures(double time);
  /// Seconds the loop may sleep past the next period when the last frame drew nothing new.
  double IdleWait() const;
  void UpdateScreenState();
  /// Logs the first frame and starts what it did not need.
  void AfterFirstFrame();

  AppOptions options_;
  std::unique_ptr<engine::WindowServer> window_;
  std::unique_ptr<engine::RenderServer> render_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<class DebugInspector> inspector_;
  ScriptRunner script_;
  bool headless_ = true;
  double app_time_ = 0;
  /// Frames after which the start-up counts as finished (the data files have been read by then).
  static constexpr int kStartUpFrames = 30;
  int frames_run_ = 0;
  bool input_held_ = false;
  engine::Vec3 last_acceleration_{0, -1, 0};
};

}  // namespace plumora
