// Frame folding of input events; see the header for the rules.
#include "platform/window/input_accumulator.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// The result has length 1 for any angles, as gravity alone would give. A roll of 30 with no pitch
// gives about (0.5, -0.87, 0).
Vec3 TiltToAcceleration(float roll_deg, float pitch_deg) {
  float r = roll_deg * kDeg2Rad, p = pitch_deg * kDeg2Rad;
  return {std::sin(r) * std::cos(p), -std::cos(r) * std::cos(p), -std::sin(p)};
}

// Taking the maximum keeps the time from running backwards when events arrive out of order.
void InputAccumulator::NoteTime(double time) { next_.event_time = std::max(next_.event_time, time); }

// Ended and canceled entries stay in the list until EndFrame drops them, so they are skipped here;
// a reused device id then starts a new touch.
InputAccumulator::Finger* InputAccumulator::Find(int64_t device_id) {
  for (auto& f : fingers_)
    if (f.device_id == device_id && f.phase != TouchPhase::Ended && f.phase != TouchPhase::Canceled) return &f;
  return nullptr;
}

// The id of a lifted touch stays taken until EndFrame erases its entry. With 0 and 2 in use, the
// answer is 1.
int InputAccumulator::FreeId() const {
  for (int id = 0;; ++id) {
    bool used = std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
    if (!used) return id;
  }
}

// Shared by mouse and touch. Clearing pointer_down at once is right only when the press was shown
// in an earlier frame; otherwise the release waits so that the press is seen.
void InputAccumulator::ReleasePointer() {
  if (deferred_press_)
    deferred_release_ = true;  // the press waiting for the next frame is held for that frame
  else if (pointer_pressed_this_frame_)
    pointer_release_pending_ = true;  // keep it held for this one frame
  else
    next_.pointer_down = false;
  pointer_released_this_frame_ = true;
}

void InputAccumulator::PressPointer(Vec2 pos) {
  // If this frame already shows a press, a further press is not deferred: it cancels the pending
  // release below and the pointer stays held.
  if (pointer_released_this_frame_ && !pointer_pressed_this_frame_) {
    // Pressed again after a release in this frame: this frame shows the release, the next one the press.
    deferred_press_ = true;
    // A newer press replaces the one waiting, so an earlier lift must not end it.
    deferred_release_ = false;
    deferred_position_ = pos;
    return;
  }
  next_.pointer_position = pos;
  next_.pointer_down = true;
  pointer_pressed_this_frame_ = true;
  pointer_release_pending_ = false;
}

void InputAccumulator::PointerDown(Vec2 pos, double time) {
  NoteTime(time);
  // Recorded even while a touch owns the pointer, so that the matching PointerUp is recognised.
  mouse_down_ = true;
  if (primary_finger_ >= 0) return;  // a touch owns the pointer
  primary_is_touch_ = false;
  PressPointer(pos);
}

void InputAccumulator::PointerUp(Vec2 pos, double time) {
  NoteTime(time);
  if (!mouse_down_) return;
  mouse_down_ = false;
  if (primary_finger_ >= 0) return;
  (deferred_press_ ? deferred_position_ : next_.pointer_position) = pos;
  ReleasePointer();
}

void InputAccumulator::PointerMove(Vec2 pos, double time) {
  NoteTime(time);
  // While a press is deferred, moves go to its position, so the frame showing the release keeps
  // the place where the release happened.
  if (primary_finger_ < 0) (deferred_press_ ? deferred_position_ : next_.pointer_position) = pos;
}

void InputAccumulator::FingerDown(int64_t device_id, Vec2 pos, double time) {
  NoteTime(time);
  if (Find(device_id)) return;  // duplicate down: keep the existing touch
  Finger f;
  f.device_id = device_id;
  f.id = FreeId();
  f.phase = TouchPhase::Began;
  f.position = f.frame_start = pos;
  f.began_this_frame = true;
  fingers_.push_back(f);
  // The range stops before the last entry, which is the finger just added. A touch with up_pending
  // has already lifted and does not count.
  bool any_other_active = std::any_of(fingers_.begin(), fingers_.end() - 1, [](const Finger& g) {
    return g.phase != TouchPhase::Ended && g.phase != TouchPhase::Canceled && !g.up_pending;
  });
  if (primary_finger_ < 0 && !any_other_active && !mouse_down_) {
    primary_finger_ = device_id;
    primary_is_touch_ = true;
    PressPointer(pos);
  }
}

void InputAccumulator::FingerMove(int64_t device_id, Vec2 pos, double time) {
  NoteTime(time);
  Finger* f = Find(device_id);
  if (!f || f->up_pending) return;
  f->position = pos;
  f->moved = true;
  if (device_id == primary_finger_) (deferred_press_ ? deferred_position_ : next_.pointer_position) = pos;
}

void InputAccumulator::FingerUp(int64_t device_id, Vec2 pos, double time) {
  NoteTime(time);
  Finger* f = Find(device_id);
  if (!f || f->up_pending) return;
  f->position = pos;
  // The phase stays Began for now, so that EndFrame can report the start before the end.
  if (f->began_this_frame)
    f->up_pending = true;
  else
    f->phase = TouchPhase::Ended;
  if (device_id == primary_finger_) {
    (deferred_press_ ? deferred_position_ : next_.pointer_position) = pos;
    // Cleared before any other finger is considered; touches still down do not take over the
    // pointer, and only a later FingerDown can.
    primary_finger_ = -1;
    ReleasePointer();
  }
}

void InputAccumulator::CancelTouches(double time) {
  NoteTime(time);
  for (auto& f : fingers_) {
    if (f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled) continue;
    if (f.began_this_frame)
      f.up_pending = true;  // shows Began now, Canceled would hide it: report as a lift
    else
      f.phase = TouchPhase::Canceled;
  }
  primary_finger_ = -1;
  mouse_down_ = false;
  if (next_.pointer_down) ReleasePointer();
}

void InputAccumulator::Scroll(float delta, double time) {
  NoteTime(time);
  next_.scroll_delta += delta;
}

void InputAccumulator::Back(double time) {
  NoteTime(time);
  next_.back_pressed = true;
}

void InputAccumulator::Quit(double time) {
  NoteTime(time);
  next_.quit_requested = true;
}

void InputAccumulator::SetAcceleration(Vec3 g) { next_.acceleration = g; }

void InputAccumulator::StepSimulatedTilt(float roll_input, float pitch_input, float dt) {
  constexpr float kRate = 90.0f, kMax = 80.0f;
  auto step = [&](float angle, float input) {
    float target = std::clamp(input, -1.0f, 1.0f) * kMax;
    float d = kRate * dt;
    // Landing on the target when it is within one step avoids swinging around it. With dt 0.1 and
    // full input the angle goes 0, 9, 18 and so on to 72, then 80.
    if (std::abs(target - angle) <= d) return target;
    return angle + (target > angle ? d : -d);
  };
  tilt_.x = step(tilt_.x, roll_input);
  tilt_.y = step(tilt_.y, pitch_input);
  SetAcceleration(TiltToAcceleration(tilt_.x, tilt_.y));
}

// First builds and copies out the finished frame, then resets `next_`. Pointer position, held
// state, acceleration, event time and the quit request carry over.
const InputState& InputAccumulator::EndFrame() {
  next_.touches.clear();
  for (auto& f : fingers_) {
    TouchPoint t;
    t.finger_id = f.id;
    t.position = f.position;
    t.delta = f.position - f.frame_start;
    if (f.began_this_frame)
      t.phase = TouchPhase::Began;
    else if (f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled)
      t.phase = f.phase;
    else
      t.phase = f.moved && t.delta != Vec2(0) ? TouchPhase::Moved : TouchPhase::Stationary;
    next_.touches.push_back(t);
  }
  // List order follows landing time, while ids are reused, so the touches are sorted by id.
  std::sort(next_.touches.begin(), next_.touches.end(),
            [](const TouchPoint& a, const TouchPoint& b) { return a.finger_id < b.finger_id; });
  out_ = next_;

  // Prepare the next frame.
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                [](const Finger& f) {
                                  return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
                                }),
                 fingers_.end());
  // Runs after the erase above: a pending lift turned into Ended any earlier would be removed
  // before a frame could report it.
  for (auto& f : fingers_) {
    if (f.up_pending) {
      f.phase = TouchPhase::Ended;
      f.up_pending = false;
    } else {
      f.phase = TouchPhase::Stationary;
    }
    f.began_this_frame = false;
    f.moved = false;
    f.frame_start = f.position;
  }
  next_.back_pressed = false;
  next_.scroll_delta = 0;
  next_.touches.clear();
  if (pointer_release_pending_) next_.pointer_down = false;
  pointer_release_pending_ = false;
  pointer_pressed_this_frame_ = false;
  pointer_released_this_frame_ = false;
  // The flags above must be cleared first, or PressPointer would see the old release and defer the
  // press again.
  if (deferred_press_) {
    deferred_press_ = false;
    PressPointer(deferred_position_);
    // Set after PressPointer, which clears it. A press already lifted is thus held for one frame
    // and released by the next EndFrame.
    pointer_release_pending_ = deferred_release_;
    deferred_release_ = false;
  }
  return out_;
}

}  // namespace engine
