// Folds backend input events (mouse, fingers, wheel, keys, tilt) into one
// InputState per frame, with the frame rules every backend shares:
//  - a press and release inside one frame still shows one frame held;
//  - a release and a new press inside one frame show the release in that
//    frame and the press in the next (the press is not lost in a held pointer);
//  - a touch that begins and ends inside one frame reports Began, then Ended
//    in the next frame; Ended and Canceled touches are gone a frame later;
//  - finger ids are the smallest free small ints (0, 1, ...);
//  - the first touch (the one that lands while no touch is down) drives the
//    primary pointer until it lifts; later touches never do;
//  - back_pressed and scroll_delta last one frame; quit_requested sticks.
// Positions are pixels with the origin at the bottom left. Pure logic, no SDL.
#pragma once

#include "platform/input/input_state.hpp"

#include <cstdint>
#include <vector>

namespace engine {

class InputAccumulator {
 public:
  /// Mouse button 1 went down at `pos`.
  void PointerDown(Vec2 pos, double time);
  /// Mouse button 1 went up at `pos`.
  void PointerUp(Vec2 pos, double time);
  /// The mouse moved to `pos` (held or not).
  void PointerMove(Vec2 pos, double time);
  /// A finger landed; `device_id` is the backend's id (any 64-bit value).
  void FingerDown(int64_t device_id, Vec2 pos, double time);
  /// A finger moved; unknown ids are ignored.
  void FingerMove(int64_t device_id, Vec2 pos, double time);
  /// A finger lifted; unknown ids are ignored.
  void FingerUp(int64_t device_id, Vec2 pos, double time);
  /// Every active touch is cancelled (focus lost, app paused) and the pointer released.
  void CancelTouches(double time);
  /// Mouse wheel: positive away from the user; sums within a frame.
  void Scroll(float delta, double time);
  /// Escape or the phone's back key.
  void Back(double time);
  /// Window close or app quit; stays set.
  void Quit(double time);
  /// Device acceleration in g (from a sensor, or the tilt simulation below).
  void SetAcceleration(Vec3 g);

  /// Advances the arrow-key phone simulation by `dt` seconds: `roll_input` -1 (left)
  /// to 1 (right), `pitch_input` -1 (top towards the user) to 1 (top away); angles
  /// move 90 deg/s towards the held direction (to +-80 deg) and back to upright
  /// when released; sets the acceleration from the resulting pose.
  void StepSimulatedTilt(float roll_input, float pitch_input, float dt);
  /// Current simulated pose in degrees: x = roll (right side down positive), y = pitch.
  Vec2 simulated_tilt() const { return tilt_; }

  /// Closes the frame: returns the state for the frame that just ended (events
  /// received since the previous call) and prepares the next one.
  const InputState& EndFrame();
  /// The state returned by the last EndFrame.
  const InputState& state() const { return out_; }
  /// True while a press waits for the next frame (it came after a release in the frame being gathered).
  bool has_deferred_press() const { return deferred_press_; }

 private:
  struct Finger {
    int64_t device_id = 0;
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};
    Vec2 frame_start{0};
    bool began_this_frame = false;
    bool up_pending = false;  // lifted in the frame it began: report Ended next frame
    bool moved = false;
  };
  Finger* Find(int64_t device_id);
  int FreeId() const;
  void NoteTime(double time);
  void ReleasePointer();
  void PressPointer(Vec2 pos);

  std::vector<Finger> fingers_;
  InputState next_;  // being accumulated
  InputState out_;   // last closed frame
  bool pointer_pressed_this_frame_ = false;
  bool pointer_release_pending_ = false;
  bool pointer_released_this_frame_ = false;
  bool deferred_press_ = false;    // a press after a release in this frame: shown next frame
  bool deferred_release_ = false;  // ... and released again within this frame
  Vec2 deferred_position_{0};
  bool mouse_down_ = false;
  int64_t primary_finger_ = -1;  // device id of the touch driving the pointer, -1 none
  bool primary_is_touch_ = false;
  Vec2 tilt_{0};
};

/// Acceleration in g of a phone rolled `roll_deg` (right side down positive) and
/// pitched `pitch_deg` (top away from the user positive) from upright: (0, -1, 0)
/// upright, (0, 0, -1) lying flat face up, (1, 0, 0) on its right side.
Vec3 TiltToAcceleration(float roll_deg, float pitch_deg);

}  // namespace engine
