// Plays a --script file: a JSON array of timed input events (times in
// seconds since start) that drive the primary pointer, touches and the
// accelerometer exactly as a user would.
//   {"at": 6.0, "tap": "NAME"}          press and release on the UI widget of that object
//   {"at": 7.0, "tap_object": "NAME"}   press and release where the scene object is drawn
//   {"at": 7.0, "down_object": "NAME"}  press there (follow with move / up)
//   {"at": 7.0, "down": [x, y]}, {"move": [x, y]}, {"up": [x, y]}   screen pixels, origin bottom left
//   {"at": 8.0, "touches": [{"id": 0, "phase": "began", "pos": [x, y]}]}
//   {"at": 9.0, "tilt": [x, y, z]}      acceleration in g
//   {"at": 9.0, "fullscreen": true}     enters (or, with false, leaves) fullscreen, as F11 does
#pragma once

#include "platform/input/input_state.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plumora {

struct ScriptEvent {
  double at = 0;
  enum class Kind { Tap, TapObject, DownObject, Down, Move, Up, Touches, Tilt, Fullscreen } kind = Kind::Down;
  std::string name;
  engine::Vec2 pos{0};
  engine::Vec3 tilt{0};
  bool fullscreen = false;
  std::vector<engine::TouchPoint> touches;
};

/// Finds where things are on screen, in screen pixels; nullopt when not found.
struct ScriptTargets {
  std::function<std::optional<engine::Vec2>(const std::string&)> widget_center;
  std::function<void(const std::string&)> scroll_into_view;
  std::function<std::optional<engine::Vec2>(const std::string&)> object_center;
  std::function<void(bool)> set_fullscreen;
};

class ScriptRunner {
 public:
  /// Parses the script text; false with `error` on a malformed script.
  bool Load(const std::string& json_text, std::string* error);
  bool LoadFile(const std::string& path, std::string* error);
  bool empty() const { return events_.empty(); }
  bool finished() const { return next_ >= events_.size() && pending_ == Pending::None; }
  /// Script time of the next event (-infinity while a tap is under way, +infinity when none is left).
  double NextEventAt() const;

  /// Input for the frame at `time`: the script's own pointer and touches, or `live` when the script is idle.
  engine::InputState Next(double time, const engine::InputState& live, const ScriptTargets& targets);

 private:
  enum class Pending { None, Scroll, Press, Release };
  void Apply(const ScriptEvent& e, const ScriptTargets& targets);

  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
  engine::InputState state_;
  bool active_ = false;  // the script has taken over input
  Pending pending_ = Pending::None;
  std::string pending_name_;
  bool pending_is_object_ = false;
  bool prior_down_ = false;  // the button as the last frame showed it
};

}  // namespace plumora
