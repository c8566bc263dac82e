// The input model components read: the primary pointer (went down, held,
// released in this frame), touches by finger id and phase, and the device's
// acceleration. A backend (window or script) feeds one InputState per frame.
#pragma once

#include "platform/input/input_state.hpp"

#include <vector>

namespace engine {

class Input {
 public:
  /// Feeds the raw state of a new frame (frame step 1).
  static void BeginFrame(const InputState& state);
  /// Resets to no input (tests, engine start).
  static void Reset();

  /// Button 0 is the primary pointer; other buttons are never pressed.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  /// Pointer position in pixels, origin bottom left (x, y, 0).
  static Vec3 MousePosition();
  static Vec2 MouseDelta();
  static float ScrollDelta();
  static int TouchCount();
  static TouchPoint GetTouch(int index);
  static const std::vector<TouchPoint>& Touches();
  static Vec3 Acceleration();
  /// Phone back key (Escape on desktop) went down this frame.
  static bool BackPressed();
  /// The newest event time of this frame (monotonic seconds).
  static double EventTime();
  static const InputState& Raw();
};

}  // namespace engine
