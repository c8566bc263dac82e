/*
 * Drives a frame from one real-time delta: Tick derives the scaled and unscaled clocks in the
 * shared Time state, then hands them to the world, the schedulers and the systems in a fixed
 * order. A loop that wants to sleep asks SecondsUntilNeeded first and reports the time slept
 * through SkipIdleTime, so that deadlines stay aligned. The constructor resets the process-wide
 * time, input and quit state, so a new engine starts from zero.
 */
#include "platform/engine/engine.hpp"

#include "platform/engine/heap.hpp"
#include "platform/engine/screen.hpp"
#include "platform/input/input.hpp"
#include "platform/log/log.hpp"
#include "platform/time/time.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(EngineDesc desc) : desc_(desc) {
  g_engine = this;
  heap::KeepLargeBlocksApart();
  Time::State() = TimeState{};
  Input::Reset();
  Application::ClearQuitRequest();
  world_.on_component_stopped = [this](Component* c) {
    routines_.StopAll(c);
  };
}

// Members die in reverse order of declaration, which would take routines_ before world_, whose
// stop callback uses it; clearing by hand keeps the callback's target alive.
Engine::~Engine() {
  // Components go before the systems they may still call.
  world_.Clear();
  routines_.Clear();
  tweens_.Clear();
  invokes_.Clear();
  systems_.clear();
  if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::Current() {
  if (!g_engine) {
    std::fprintf(stderr, "Engine::Current: no engine exists\n");
    std::abort();
  }
  return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

void Engine::Tick(float real_dt) {
  TimeState& t = Time::State();
  real_dt = std::max(0.0f, real_dt);
  // Only the scaled clock is capped: with the default cap and scale 1, a 0.5 s stall advances time
  // by 1/3 s but unscaled_time by 0.5 s.
  float dt = std::min(real_dt, desc_.max_delta_time) * t.time_scale;
  t.unscaled_delta_time = real_dt;
  t.unscaled_time += real_dt;
  t.delta_time = dt;
  t.time += dt;
  ++t.frame_count;

  // 1. Input.
  Input::BeginFrame(input_source_ ? input_source_() : InputState{});
  for (auto& s : systems_) s->BeginFrame();

  // 2. Fixed steps.
  world_.RunStarts();
  fixed_accumulator_ += dt;
  int steps = 0;
  const double step = t.fixed_delta_time;
  // The small tolerance lets a step run when rounding leaves the accumulator just short of it.
  while (fixed_accumulator_ >= step - 1e-7 && steps < desc_.max_fixed_steps) {
    t.in_fixed_step = true;
    t.fixed_time += step;
    world_.RunFixedUpdates();
    for (auto& s : systems_) s->FixedStep(static_cast<float>(step));
    t.in_fixed_step = false;
    fixed_accumulator_ -= step;
    ++steps;
  }
  // Drops the backlog after a stall: with a 0.02 s step, 0.333 s runs 8 steps and the 0.173 s left
  // shrinks to 0.02 s.
  if (steps == desc_.max_fixed_steps) fixed_accumulator_ = std::min(fixed_accumulator_, step);

  // 3. Start and update.
  world_.RunStarts();
  world_.RunUpdates();

  // 4. Invokes and routines.
  invokes_.RunDue(t.time);
  routines_.ResumeReady();

  // 5. Tweens.
  tweens_.Update(dt, real_dt, t.frame_count);

  // 6. Late update and drawing.
  world_.RunLateUpdates();
  for (auto& s : systems_) s->Render();

  // 7. End of frame.
  world_.EndFrame();
  for (auto& s : systems_) s->EndFrame();
  ReturnHeapAfterSceneChange();
}

void Engine::ReturnHeapAfterSceneChange() {
  // Two frames after a scene change the old scene's GPU copies have been dropped as well.
  if (world_.scenes_built() == heap_returned_at_) return;
  if (++frames_since_scene_ < 2) return;
  heap::ReturnFreePages();
  heap_returned_at_ = world_.scenes_built();
  frames_since_scene_ = 0;
}

double Engine::SecondsUntilNeeded() const {
  if (tweens_.active_count() > 0) return 0;
  for (const auto& s : systems_)
    if (s->WantsFrame()) return 0;
  double scaled_until = 0, unscaled_until = 0;
  if (routines_.WaitsOnFrames(&scaled_until, &unscaled_until)) return 0;
  const TimeState& t = Time::State();
  scaled_until = std::min(scaled_until, invokes_.NextDue());
  double wait = std::max(0.0, unscaled_until - t.unscaled_time);
  // Scaled deadlines are converted to real time: 2 s away at scale 0.5 is 4 s of waiting. At scale
  // 0 they never come nearer, so they are ignored.
  if (t.time_scale > 0 && std::isfinite(scaled_until))
    wait = std::min(wait, std::max(0.0, (scaled_until - t.time) / t.time_scale));
  return wait;
}

// The fixed accumulator stays as it was, so no catch-up steps run for the skipped time.
void Engine::SkipIdleTime(double seconds) {
  if (!(seconds > 0)) return;
  TimeState& t = Time::State();
  t.unscaled_time += seconds;
  t.time += seconds * t.time_scale;
  t.fixed_time += seconds * t.time_scale;
}

void Engine::Advance(float seconds, float frame_dt) {
  int frames = static_cast<int>(seconds / frame_dt + 0.5f);
  for (int i = 0; i < frames; ++i) Tick(frame_dt);
}

void Engine::Pause(bool paused) { world_.BroadcastPause(paused); }

void Engine::Quit() {
  if (quit_done_) return;
  // Set before the broadcast, so a handler that calls Quit again returns at once.
  quit_done_ = true;
  world_.BroadcastQuit();
}

}  // namespace engine
