/*
 * Static accessors over one process-wide TimeState, which callers of State() can also write
 * directly. Inside a fixed step DeltaTime and Now switch to the fixed-step values, while the
 * unscaled getters and the detail functions keep reading the frame's own clock.
 */
#include "platform/time/time.hpp"

#include "platform/routine/routine.hpp"

namespace engine {

TimeState& Time::State() {
  static TimeState state;
  return state;
}

float Time::DeltaTime() { return State().in_fixed_step ? State().fixed_delta_time : State().delta_time; }
float Time::UnscaledDeltaTime() { return State().unscaled_delta_time; }
float Time::Now() { return static_cast<float>(NowPrecise()); }
double Time::NowPrecise() { return State().in_fixed_step ? State().fixed_time : State().time; }
float Time::UnscaledTime() { return static_cast<float>(State().unscaled_time); }
float Time::TimeScale() { return State().time_scale; }
// A negative scale becomes 0, so this setter can pause scaled time but not reverse it.
void Time::SetTimeScale(float scale) { State().time_scale = scale < 0 ? 0 : scale; }
float Time::FixedDeltaTime() { return State().fixed_delta_time; }
uint64_t Time::FrameCount() { return State().frame_count; }
int Time::TargetFrameRate() { return State().target_frame_rate; }
void Time::SetTargetFrameRate(int fps) { State().target_frame_rate = fps; }

namespace detail {
uint64_t CurrentFrame() { return Time::State().frame_count; }
double CurrentTime() { return Time::State().time; }
double CurrentUnscaledTime() { return Time::State().unscaled_time; }
}  // namespace detail

}  // namespace engine
