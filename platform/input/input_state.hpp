// What an input backend reports for one frame, as plain data. The engine's
// Input model turns successive states into "went down / held / released".
#pragma once

#include "platform/math/math_types.hpp"

#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct TouchPoint {
  int finger_id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0};  // pixels, origin bottom left
  Vec2 delta{0};     // movement since the previous frame, pixels
};

/// One frame of raw input. Positions are window pixels with the origin at the bottom left.
struct InputState {
  bool pointer_down = false;   // primary pointer (mouse button 1 or first touch) is held
  Vec2 pointer_position{0};
  std::vector<TouchPoint> touches;
  Vec3 acceleration{0, -1, 0};  // in g, phone held upright facing the user
  float scroll_delta = 0;       // mouse wheel, positive away from the user
  double event_time = 0;        // monotonic seconds of the newest event (latency measurement)
  bool back_pressed = false;    // Escape / phone back key, this frame
  bool quit_requested = false;
};

}  // namespace engine
