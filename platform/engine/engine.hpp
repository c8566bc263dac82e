// Engine: owns the world, the schedulers and the subsystems, and runs one
// frame at a time in the order of the engine's frame contract:
//   1 input, 2 fixed steps (components, then systems: physics and events),
//   3 start + update, 4 invokes and routines, 5 tweens, 6 late update and
//   drawing, 7 end of frame (destruction, scene activation).
#pragma once

#include "platform/engine/engine_system.hpp"
#include "platform/input/input_state.hpp"
#include "platform/routine/invoke_scheduler.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/world.hpp"
#include "platform/tween/tween.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct EngineDesc {
  float max_delta_time = 1.0f / 3.0f;  // longest frame the simulation accepts
  int max_fixed_steps = 8;             // per frame, so a stall does not spiral
};

class Engine {
 public:
  explicit Engine(EngineDesc desc = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The running engine; aborts when none exists.
  static Engine& Current();
  static bool Exists();

  World& world() { return world_; }
  TweenManager& tweens() { return tweens_; }
  RoutineScheduler& routines() { return routines_; }

  /// Adds a subsystem; systems run in the order added.
  template <class T, class... Args>
  T* AddSystem(Args&&... args) {
    systems_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    return static_cast<T*>(systems_.back().get());
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  /// Where each frame's raw input comes from (window backend or script); none gives no input.
  void SetInputSource(std::function<InputState()> source) { input_source_ = std::move(source); }

  /// Runs one frame of `real_dt` seconds of real time.
  void Tick(float real_dt);
  /// Runs frames of `frame_dt` until `seconds` of real time have passed (tests).
  void Advance(float seconds, float frame_dt = 1.0f / 60.0f);
  /// Seconds of real time until the world next needs a frame: 0 while something moves (a tween, a routine
  /// that waits for frames or a condition, a system's awake bodies or live particles), else the time until
  /// the next invoke or timed routine is due (+infinity when only input can change anything).
  double SecondsUntilNeeded() const;
  /// Moves the clocks on by `seconds` of real time in which nothing was simulated (the app slept at rest).
  void SkipIdleTime(double seconds);
  /// Tells components the app was paused or resumed.
  void Pause(bool paused);
  /// Runs the quit handlers (once).
  void Quit();
  bool has_quit() const { return quit_done_; }

 private:
  /// Hands free heap pages back once the frames after a scene change have let go of the old scene.
  void ReturnHeapAfterSceneChange();

  EngineDesc desc_;
  World world_;
  RoutineScheduler routines_;
  InvokeScheduler invokes_;
  TweenManager tweens_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::function<InputState()> input_source_;
  double fixed_accumulator_ = 0;
  bool quit_done_ = false;
  uint64_t heap_returned_at_ = 0;  // scenes built when free heap pages last went back
  int frames_since_scene_ = 0;
};

}  // namespace engine
