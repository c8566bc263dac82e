// Engine time, read by components. Frame time is scaled (and equals the
// fixed step inside fixed-step calls); unscaled time ignores the time scale.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
  double time = 0;           // scaled seconds since start, at the start of this frame
  double unscaled_time = 0;  // real seconds since start
  float delta_time = 0;
  float unscaled_delta_time = 0;
  float time_scale = 1;
  float fixed_delta_time = 0.02f;
  uint64_t frame_count = 0;
  int target_frame_rate = 60;
  bool in_fixed_step = false;
  double fixed_time = 0;
};

class Time {
 public:
  /// Scaled seconds since the previous frame (the fixed step inside fixed-step calls).
  static float DeltaTime();
  static float UnscaledDeltaTime();
  /// Scaled seconds since start (the fixed-step clock inside fixed-step calls).
  static float Now();
  static double NowPrecise();
  static float UnscaledTime();
  static float TimeScale();
  /// Sets the time scale (0 pauses scaled time).
  static void SetTimeScale(float scale);
  static float FixedDeltaTime();
  static uint64_t FrameCount();
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);

  /// The state of the running engine (tests may read or adjust it).
  static TimeState& State();
};

}  // namespace engine
